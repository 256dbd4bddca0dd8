#pragma once
// Timers and waiting: the only way client code lets time pass.

#include <cstdint>
#include <functional>
#include <memory>

namespace kestra::platform {

// A repeating timer owned by client code; it fires on the one UI thread. Like a Qt timer:
// ticks missed during a long job merge into one, and enabling (or changing the interval of)
// an enabled timer starts a new period. Each such start is a new registration. While a
// callback runs, its own registration does not fire from a nested wait (its ticks due
// meanwhile are dropped), but a timer re-armed inside its own callback (enabled again, or
// given an interval while enabled) is a new registration and may fire inside that same
// callback's nested waits. A callback that must not be re-entered disables its timer and
// re-arms it only where no nested wait follows.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetCallback(std::function<void()> callback) = 0;
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    virtual std::unique_ptr<Timer> CreateTimer() = 0;
    // Lets window, socket and timer events run until done() holds or the monotonic clock
    // reaches deadlineMs; returns done(). Nothing runs when done() already holds or the
    // deadline has come. Called from a timer's callback, see Timer on what may fire.
    virtual bool ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) = 0;
    // Repaints what changed, then blocks the thread for ms milliseconds: no event runs.
    virtual void Sleep(int ms) = 0;
};

}  // namespace kestra::platform
