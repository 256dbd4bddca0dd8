#pragma once

#include <cstdint>

namespace kestra::platform {

class Random {
public:
    virtual ~Random() = default;
    virtual void Reseed(std::uint32_t value) = 0;
    // A number in [0, bound); 0 when bound is 0 or less.
    virtual int Below(int bound) = 0;
    virtual double Unit() = 0;  // uniform in [0, 1)
};

}  // namespace kestra::platform
