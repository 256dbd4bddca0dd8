#pragma once
// The login going out on a connection that has just come up.

#include "connection/Connection.h"
#include "table/Context.h"

namespace kestra::connection {

// Writes the login frame (or the reconnect login) straight to the socket, ahead of anything
// queued: the lobby hears that it is written, the queue is released and the connection check
// takes over from the login job.
void WriteLoginNow(table::Context& ctx, const Connection& connection);

}  // namespace kestra::connection
