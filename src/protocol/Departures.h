#pragma once
// Players leaving (16 with byte 15 = 1, and 21), players short of coins (16 with another code)
// and the server's exit notice (22): the positions are cleared and the game ends.

#include "client/Context.h"

namespace kestra::protocol {

void OnSeatsLeaving(client::Context& ctx, const net::Packet& frame);
void OnPlayerLeft(client::Context& ctx, const net::Packet& frame);
void OnExitNotice(client::Context& ctx, const net::Packet& frame);

// The line a departure writes as the only line of the first system message list: the name,
// the text and the time of day as hour:minute:second, unpadded.
void DepartureLine(client::Context& ctx, const QString& name, const QString& text);

}  // namespace kestra::protocol
