#pragma once
// The table's one-second countdowns and the default answers the pump sends when they run out.

#include "client/Context.h"

namespace kestra::net {

// Every tick: while the banker's keep-or-give-up decision is pending, keep the turn
// countdown running, and keep the bank when it has run out.
void BankerDecisionCheck(client::Context& ctx);
// Slot 6, once a second: the turn countdown; on expiry the default stake.
void TurnCountdownJob(client::Context& ctx);
// Slot 7, once a second: the countdown before the next game; on expiry the continue frame.
void ContinueCountdownJob(client::Context& ctx);

}  // namespace kestra::net
