#pragma once
// The table's one-second countdowns and the default answers the pump sends when they run out.

#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::rules {

// Every tick: while the banker's keep-or-give-up decision is pending, keep the turn
// countdown running, and keep the bank when it has run out.
void BankerDecisionCheck(table::Context& ctx);
// Whether the check above has anything to do: the player banks and has yet to decide.
bool BankerDecisionPending(table::Context& ctx);
// Slot 6, once a second: the turn countdown; on expiry the default stake.
void TurnCountdownJob(table::Context& ctx, services::Sound& sound);
// Slot 7, once a second: the countdown before the next game; on expiry the continue frame.
void ContinueCountdownJob(table::Context& ctx);

}  // namespace kestra::rules
