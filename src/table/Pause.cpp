/*
 * PauseSeconds runs the event loop up to a deadline rounded up to whole milliseconds, and its
 * predicate never ends the wait early. SleepSeconds rounds to the nearest millisecond and blocks.
 */
#include "table/Pause.h"

#include <cmath>

namespace kestra::table {

void PauseSeconds(table::Context& ctx, double seconds) {
    const auto deadline =
        ctx.platform.clock.NowMs() + static_cast<std::int64_t>(std::ceil(seconds * 1000));
    ctx.platform.loop.ProcessEventsUntil([] { return false; }, deadline);
}

void SleepSeconds(table::Context& ctx, double seconds) {
    ctx.platform.loop.Sleep(static_cast<int>(std::lround(seconds * 1000)));
}

}  // namespace kestra::table
