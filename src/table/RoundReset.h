#pragma once
// Bringing the table back to its empty state between hands and games.

#include "table/Context.h"

namespace kestra::table {

// Clears what the last hand showed: buttons back in front, bubbles, stake buttons, the clock
// and the stake labels hidden or emptied.
void ResetTableDisplay(table::Context& ctx);
// Forgets the round: arrivals counted and the hand flag.
void ClearRoundState(table::Context& ctx);
// The same, and drops the whole frames queued in either direction (a frame still arriving
// keeps the bytes it has).
void ClearRoundStateAtStart(table::Context& ctx);

}  // namespace kestra::table
