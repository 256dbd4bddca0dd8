#pragma once

#include "client/Context.h"

namespace kestra::protocol {

// Waits s seconds on the monotonic clock while window events, timers and clicks keep running.
void PauseSeconds(client::Context& ctx, double seconds);
// Blocks s seconds; nothing else runs meanwhile.
void SleepSeconds(client::Context& ctx, double seconds);

}  // namespace kestra::protocol
