#pragma once
// The table's clock: single-shot callbacks after a delay. The real one runs on Qt timers;
// tests drive a manual one, so no test waits for real time to pass.

#include <cstdint>
#include <functional>

namespace kestra::server {

class Scheduler {
public:
    using Id = std::uint64_t;
    virtual ~Scheduler() = default;
    // Runs fn once, delayMs milliseconds from now (0: on the next turn of the event loop).
    virtual Id After(int delayMs, std::function<void()> fn) = 0;
    // Forgets a callback that has not run yet; unknown ids are ignored.
    virtual void Cancel(Id id) = 0;
};

}  // namespace kestra::server
