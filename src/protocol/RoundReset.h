#pragma once
// Bringing the table back to its empty state between hands and games.

#include "client/Context.h"

namespace kestra::protocol {

// Clears what the last hand showed: buttons back in front, bubbles, stake buttons, the clock
// and the stake labels hidden or emptied.
void ResetTableDisplay(client::Context& ctx);
// Forgets the round: arrivals counted and the hand flag.
void ClearRoundState(client::Context& ctx);
// The same, and drops whatever is queued in either direction.
void ClearRoundStateAtStart(client::Context& ctx);

}  // namespace kestra::protocol
