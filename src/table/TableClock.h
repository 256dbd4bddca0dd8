#pragma once
// The countdown clock on the table: the picture Time_Img and its seconds in Number.

#include "table/Context.h"

namespace kestra::table {

// Shows the clock at `seconds`, green, above everything else (the seconds above the picture).
void ShowClock(Context& ctx, int seconds);
void HideClock(Context& ctx);
// Moves the clock to the middle of the table (the banker's keep-or-give-up decision), leaving its
// visibility as it is.
void PlaceClockAtCentre(table::Context& ctx);
// Moves the clock to where it stands while the player stakes.
void PlaceClockForStaking(table::Context& ctx);

}  // namespace kestra::table
