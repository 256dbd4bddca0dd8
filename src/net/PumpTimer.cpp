#include "net/PumpTimer.h"

#include <algorithm>

namespace kestra::net {

void PumpTimer::Start() {
    if (s_.asleep) Wake();
    s_.wanted = true;
    if (s_.inTick) return;
    if (s_.armedMs != kIntervalMs) {
        timer_.SetInterval(kIntervalMs);
        s_.armedMs = kIntervalMs;
    }
    timer_.SetEnabled(true);
    s_.dueMs = clock_.NowMs() + kIntervalMs;
}

void PumpTimer::Stop() {
    if (s_.asleep) Wake();
    s_.wanted = false;
    timer_.SetEnabled(false);
}

void PumpTimer::BeginTick() {
    s_.inTick = true;
    s_.tickStartMs = clock_.NowMs();
    if (mode_ == PumpMode::Eager) return;
    std::int64_t due = s_.dueMs;
    if (s_.asleep) {
        s_.asleep = false;
        Count((s_.wakeDueMs - s_.dueMs) / kIntervalMs);
        due = s_.wakeDueMs;
    }
    std::int64_t next = due + kIntervalMs;
    if (next < s_.tickStartMs) next = s_.tickStartMs + kIntervalMs;
    s_.dueMs = next;
    // The timer keeps the interval it was armed with until the tick ends: arming it here would
    // register it anew, and a new registration fires inside this tick's own waits (the wait for
    // the connection, a pause, a message box).
}

void PumpTimer::EndTick(int quietAhead) {
    s_.inTick = false;
    if (!s_.wanted) return;
    const std::int64_t now = clock_.NowMs();
    // A long tick, or one that stopped the timer, starts the next period when it is over.
    const bool restart = !timer_.Enabled() || now - s_.tickStartMs >= kIntervalMs;
    if (restart) s_.dueMs = now + kIntervalMs;
    if (mode_ == PumpMode::Sleeping && quietAhead > 0) {
        s_.asleep = true;
        if (quietAhead == kForever) {
            s_.wakeDueMs = std::numeric_limits<std::int64_t>::max();
            timer_.SetEnabled(false);
            return;
        }
        s_.wakeDueMs = s_.dueMs + static_cast<std::int64_t>(quietAhead) * kIntervalMs;
        Arm(s_.wakeDueMs);
        return;
    }
    if (restart) {
        if (s_.armedMs != kIntervalMs) {
            timer_.SetInterval(kIntervalMs);
            s_.armedMs = kIntervalMs;
        }
        timer_.SetEnabled(true);
    } else if (s_.armedMs != kIntervalMs) {
        // Back on the grid after a sleep or a wake armed the timer for another time.
        Arm(s_.dueMs);
    }
}

void PumpTimer::Wake() {
    if (!s_.asleep || s_.inTick) return;
    s_.asleep = false;
    const std::int64_t now = clock_.NowMs();
    // A due time equal to now has fired already: a timer runs before an event of the same time.
    const std::int64_t last = std::min(now, s_.wakeDueMs - 1);
    const std::int64_t quiet = last >= s_.dueMs ? (last - s_.dueMs) / kIntervalMs + 1 : 0;
    s_.dueMs += quiet * kIntervalMs;
    Count(quiet);
    // Past the tick it was armed for (the loop was blocked): that tick is overdue and fires
    // as soon as the loop is free, as a running timer's would.
    if (now < s_.wakeDueMs) Arm(s_.dueMs);
}

void PumpTimer::Arm(std::int64_t dueMs) {
    s_.armedMs = std::max<std::int64_t>(1, dueMs - clock_.NowMs());
    timer_.SetInterval(static_cast<int>(std::min<std::int64_t>(s_.armedMs, 1 << 30)));
    if (!timer_.Enabled()) timer_.SetEnabled(true);
}

void PumpTimer::Count(std::int64_t ticks) {
    if (ticks > 0 && countQuiet_)
        countQuiet_(
            static_cast<int>(std::min<std::int64_t>(ticks, std::numeric_limits<int>::max())));
}

}  // namespace kestra::net
