#pragma once
// The end-of-game settlement: score board, leaderboard, balances, levels and the pause before
// the next game.

#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::rules {

void ShowSettlement(table::Context& ctx, services::Sound& sound, const net::Packet& frame);

}  // namespace kestra::rules
