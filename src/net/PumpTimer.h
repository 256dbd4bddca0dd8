#pragma once
// TimerBong: the 50 ms pump timer. A tick never overlaps the next one, and after a long tick
// (the wait for the connection, a pause) the next period starts when the tick is over, as if
// the timer had been switched off for the tick and on again at its end. A short tick leaves
// the timer running: re-arming it twenty times a second would cost more than the tick. A stop
// requested during a tick lasts. The timer is armed only when a tick ends, never during one:
// a timer armed again is a new registration, which would fire inside the waits of the very tick
// that armed it.
//
// Asleep: when the pump knows that nothing can act in the next ticks, the timer is armed for
// the first tick that can act instead (or switched off when none is known), and the quiet
// ticks in between are counted afterwards without running: when that tick fires, or when
// something happens outside a tick (Wake), which also puts the timer back on the tick grid
// it would have been on. The grid is that of a timer left running: due times follow each
// other by one period, and a tick that fires late is followed by the next due time, or by a
// full period from its firing when that has passed too.

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace kestra::net {

enum class PumpMode {
    Eager,     // every tick runs
    Sleeping,  // quiet ticks are counted, not run
};

class PumpTimer {
public:
    static constexpr int kIntervalMs = 50;
    // No tick ahead is known to act: the timer sleeps until woken.
    static constexpr int kForever = std::numeric_limits<int>::max();

    PumpTimer(platform::Timer& timer, const platform::Clock& clock,
              PumpMode mode = PumpMode::Sleeping)
        : timer_(timer), clock_(clock), mode_(mode) {
        timer_.SetInterval(kIntervalMs);
    }

    void Start();
    void Stop();
    bool running() const { return s_.wanted; }
    bool asleep() const { return s_.asleep; }
    bool inTick() const { return s_.inTick; }
    PumpMode mode() const { return mode_; }

    // Receives the number of quiet ticks that passed asleep, in order, before anything else.
    void OnQuietTicks(std::function<void(int)> count) { countQuiet_ = std::move(count); }

    void BeginTick();
    // quietAhead: how many of the next ticks nothing would act in (kForever: none is known
    // to). An eager timer ignores it.
    void EndTick(int quietAhead = 0);
    // Something happened outside a tick that may make a job act: the quiet ticks due by now
    // are counted and the timer is armed for the next due time on the grid.
    void Wake();

    // The timer's own bookkeeping as a value, for a harness that rewinds a whole client to a
    // saved moment (the platform timer is put back by the platform's owner).
    struct State {
        bool wanted = false;
        bool inTick = false;
        bool asleep = false;
        std::int64_t tickStartMs = 0;
        // Where a timer left running would fire next.
        std::int64_t dueMs = 0;
        // Asleep: the due time of the tick the timer is armed for (max: switched off).
        std::int64_t wakeDueMs = 0;
        // The interval the platform timer runs with.
        std::int64_t armedMs = kIntervalMs;
    };
    const State& state() const { return s_; }
    void Restore(const State& state) { s_ = state; }

private:
    // Fires next at dueMs (at least 1 ms from now), then every period.
    void Arm(std::int64_t dueMs);
    void Count(std::int64_t ticks);

    platform::Timer& timer_;
    const platform::Clock& clock_;
    PumpMode mode_;
    std::function<void(int)> countQuiet_;
    State s_;
};

}  // namespace kestra::net
