#pragma once
// The countdown clock on the table: the picture Time_Img and its seconds in Number.

#include "client/Context.h"

namespace kestra::protocol {

// Shows the clock at `seconds`, green, above everything else (the seconds above the picture).
void ShowClock(client::Context& ctx, int seconds);
void HideClock(client::Context& ctx);

}  // namespace kestra::protocol
