#pragma once

#include <cstdint>

namespace kestra::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic clock; never jumps, also not at midnight.
    virtual std::int64_t NowMs() const = 0;
    // Milliseconds since local midnight, for what the player reads as a time of day.
    virtual std::int64_t TimeOfDayMs() const = 0;
};

}  // namespace kestra::platform
