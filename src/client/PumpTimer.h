#pragma once
// TimerBong: the 50 ms pump timer. A tick switches the timer off while it runs and back on at
// its end, so a long tick (the wait for the connection) never overlaps the next one and the
// next period starts when the tick is over. A stop requested during a tick lasts.

#include "platform/EventLoop.h"

namespace kestra::client {

class PumpTimer {
public:
    static constexpr int kIntervalMs = 50;

    explicit PumpTimer(platform::Timer& timer) : timer_(timer) { timer_.SetInterval(kIntervalMs); }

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
        timer_.SetEnabled(false);
    }
    void EndTick() {
        inTick_ = false;
        if (wanted_) timer_.SetEnabled(true);
    }

private:
    platform::Timer& timer_;
    bool wanted_ = false;
    bool inTick_ = false;
};

}  // namespace kestra::client
