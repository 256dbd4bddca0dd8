#pragma once
// The end-of-game settlement: score board, leaderboard, balances, levels and the pause before
// the next game.

#include "codec/Incoming.h"
#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::rules {

void ShowSettlement(table::Context& ctx, services::Sound& sound,
                    const codec::Settlement& settlement);

}  // namespace kestra::rules
