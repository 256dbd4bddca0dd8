/*
 * Puts the login on the socket ahead of queued sends and passes the connection from the login job
 * to the connection check.
 */
#include "connection/LoginWrite.h"

#include "net/FrameIo.h"
#include "table/PumpJobs.h"

namespace kestra::connection {

void WriteLoginNow(table::Context& ctx, const Connection& connection) {
    ctx.table.loginSent = true;
    ctx.lobby.Notify(table::lobbymsg::kLoginWritten);
    net::WriteFrame(ctx.platform.socket, connection.login);
    // Cleared only after the frame is written, so no queued send can go out on the connection
    // before its login.
    ctx.transport.holdSends = false;
    ctx.transport.jobs.Start(table::kConnectionCheckSlot);
    ctx.transport.jobs.Stop(table::kLoginSlot);
}

}  // namespace kestra::connection
