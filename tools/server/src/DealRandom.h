#pragma once
// The server's only source of chance. Started from a deal key, it gives the same
// shuffles and bot choices on every machine, so a whole game can be played again.

#include <cstdint>

namespace kestra::server {

class DealRandom {
public:
    explicit DealRandom(std::uint64_t dealKey) : state_(dealKey) {}

    // splitmix64: tiny, fast and defined bit for bit, unlike the standard distributions.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, bound); 0 when bound is not positive.
    std::int64_t Below(std::int64_t bound) {
        if (bound <= 0) return 0;
        return static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t state_;
};

}  // namespace kestra::server
