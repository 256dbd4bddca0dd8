#pragma once
// Timers and waiting: the only way client code lets time pass.

#include <cstdint>
#include <functional>
#include <memory>

namespace kestra::platform {

// A repeating timer owned by client code; it fires on the one UI thread. Like a Qt timer:
// a timer whose callback is still running is not fired again from a nested wait, ticks
// missed during a long job merge into one, and enabling (or changing the interval of) a
// running timer starts a new period.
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
    // reaches deadlineMs; returns done(). The caller's own timer stays stopped meanwhile.
    virtual bool ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) = 0;
    // Repaints what changed, then blocks the thread for ms milliseconds: no event runs.
    virtual void Sleep(int ms) = 0;
};

}  // namespace kestra::platform
