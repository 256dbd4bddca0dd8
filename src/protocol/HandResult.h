#pragma once
// A hand closes (3): tiles turned over, wins and losses, coins paid; the game ends (9).

#include "client/Context.h"

namespace kestra::protocol {

void OnHandResult(client::Context& ctx, const net::Packet& frame);
void OnGameEnd(client::Context& ctx, const net::Packet& frame);

}  // namespace kestra::protocol
