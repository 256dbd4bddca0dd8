#pragma once
// A hand closes (3): tiles turned over, wins and losses, coins paid; the game ends (9).

#include "codec/Incoming.h"
#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::protocol {

void OnHandResult(table::Context& ctx, services::Sound& sound, const codec::HandResult& result);
void OnGameEnd(table::Context& ctx, services::Sound& sound, const codec::Settlement& settlement);

}  // namespace kestra::protocol
