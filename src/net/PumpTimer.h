#pragma once
// TimerBong: the 50 ms pump timer. A tick never overlaps the next one, and after a long tick
// (the wait for the connection, a pause) the next period starts when the tick is over, as if
// the timer had been switched off for the tick and on again at its end. A short tick leaves
// the timer running: re-arming it twenty times a second would cost more than the tick. A stop
// requested during a tick lasts.

#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace kestra::net {

class PumpTimer {
public:
    static constexpr int kIntervalMs = 50;

    PumpTimer(platform::Timer& timer, const platform::Clock& clock) : timer_(timer), clock_(clock) {
        timer_.SetInterval(kIntervalMs);
    }

    void Start() {
        wanted_ = true;
        if (!inTick_) timer_.SetEnabled(true);
    }
    void Stop() {
        wanted_ = false;
        timer_.SetEnabled(false);
    }
    bool running() const { return wanted_; }

    void BeginTick() {
        inTick_ = true;
        tickStartMs_ = clock_.NowMs();
    }
    void EndTick() {
        inTick_ = false;
        if (!wanted_) return;
        if (!timer_.Enabled() || clock_.NowMs() - tickStartMs_ >= kIntervalMs)
            timer_.SetEnabled(true);  // restarts the period
    }

private:
    platform::Timer& timer_;
    const platform::Clock& clock_;
    bool wanted_ = false;
    bool inTick_ = false;
    std::int64_t tickStartMs_ = 0;
};

}  // namespace kestra::net
