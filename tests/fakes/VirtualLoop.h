#pragma once
// Virtual time for tests: timers and scheduled events fire in order as the clock advances,
// with the same rules as Qt's loop. Every start of a timer (enabling it, or changing the
// interval of an enabled one) is a new registration, as a QTimer takes a new timer id. A
// registration whose callback is running does not fire from a nested wait, nor wake it: a
// tick of it that has come due is dropped whenever the loop next runs something (or a wait
// reaches its deadline), and its period goes on from there. A timer re-armed inside its own
// callback is a new registration and may fire inside that callback's nested waits. Missed
// ticks merge into one, enabling restarts the period, a blocking Sleep fires nothing.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace kestra::fakes {

class VirtualLoop;

class FakeTimer : public platform::Timer {
public:
    FakeTimer(VirtualLoop& loop) : loop_(loop) {}
    ~FakeTimer() override;
    void SetInterval(int ms) override;
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetCallback(std::function<void()> callback) override { callback_ = std::move(callback); }

private:
    friend class VirtualLoop;
    void Arm();
    bool Busy() const { return firing_ != 0 && firing_ == registration_; }

    VirtualLoop& loop_;
    int interval_ = 0;
    bool enabled_ = false;
    // The current registration (a new one at every start) and the one whose callback runs
    // innermost (0: none).
    std::uint64_t registration_ = 0;
    std::uint64_t firing_ = 0;
    std::int64_t due_ = 0;
    std::function<void()> callback_;
    std::uint64_t serial_ = 0;  // tells timers apart even when one reuses another's address
};

class VirtualLoop : public platform::EventLoop, public platform::Clock {
public:
    explicit VirtualLoop(platform::App& app) : app_(app) {}

    std::unique_ptr<platform::Timer> CreateTimer() override;
    bool ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) override;
    void Sleep(int ms) override;

    std::int64_t NowMs() const override { return now_; }
    std::int64_t TimeOfDayMs() const override { return (timeOfDayStart_ + now_) % 86400000; }

    // Lets ms of virtual time pass, firing what falls due.
    void Advance(std::int64_t ms);
    // Runs fn at virtual time now + delayMs (as a socket or window event would arrive).
    void Post(std::int64_t delayMs, std::function<void()> fn);
    void SetTimeOfDay(std::int64_t ms) { timeOfDayStart_ = ms; }
    int sleeps() const { return sleeps_; }
    // Timer callbacks run so far: the process's wake-ups, in virtual time.
    int timerFires() const { return timerFires_; }
    std::int64_t sleptMs() const { return sleptMs_; }
    // Called at the start of every blocking Sleep: what the player sees while the client blocks.
    std::function<void(int ms)> onSleep;

    // The loop's whole state: the clock, pending events and every timer's settings. Restore
    // puts it back; a timer made after the save is switched off. Lets a fuzz target reuse one
    // client between inputs.
    struct Saved {
        struct TimerState {
            std::uint64_t serial;
            int interval;
            bool enabled;
            std::uint64_t registration, firing;
            std::int64_t due;
            std::function<void()> callback;
        };
        std::int64_t now = 0, timeOfDayStart = 0, sleptMs = 0;
        int sleeps = 0;
        std::multimap<std::int64_t, std::function<void()>> events;
        std::vector<TimerState> timers;
    };
    Saved Save() const;
    void Restore(const Saved& saved);

private:
    friend class FakeTimer;
    bool RunUntil(std::int64_t target, const std::function<bool()>* done);
    void Fire(FakeTimer& timer);
    // Sets the timer's next due time after one that has come: one period on, or a full period
    // from now when that has passed too.
    void Reschedule(FakeTimer& timer) const;
    // The loop runs something now: the due ticks of timers whose callback runs are dropped.
    void DropBusyTicks();

    platform::App& app_;
    std::int64_t now_ = 0;
    std::int64_t timeOfDayStart_ = 12 * 3600 * 1000;
    std::vector<FakeTimer*> timers_;
    std::multimap<std::int64_t, std::function<void()>> events_;
    int sleeps_ = 0;
    int timerFires_ = 0;
    std::int64_t sleptMs_ = 0;
    std::uint64_t timersMade_ = 0;
};

}  // namespace kestra::fakes
