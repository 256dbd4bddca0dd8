#pragma once

#include "table/Context.h"

namespace kestra::table {

// Waits s seconds on the monotonic clock while window events, timers and clicks keep running.
void PauseSeconds(table::Context& ctx, double seconds);
// Blocks s seconds; nothing else runs meanwhile.
void SleepSeconds(table::Context& ctx, double seconds);

}  // namespace kestra::table
