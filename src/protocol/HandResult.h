#pragma once
// A hand closes (3): tiles turned over, wins and losses, coins paid; the game ends (9).

#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::protocol {

void OnHandResult(table::Context& ctx, services::Sound& sound, const net::Packet& frame);
void OnGameEnd(table::Context& ctx, services::Sound& sound, const net::Packet& frame);

}  // namespace kestra::protocol
