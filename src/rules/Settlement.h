#pragma once
// The end-of-game settlement: score board, leaderboard, balances, levels and the pause before
// the next game.

#include "client/Context.h"

namespace kestra::rules {

void ShowSettlement(client::Context& ctx, const net::Packet& frame);

}  // namespace kestra::rules
