#pragma once
// The jobs of the 50 ms pump: each has an enabled flag and a tick counter, and other parts of
// the client switch behaviour by starting or stopping a slot, never by creating timers.

#include <array>
#include <cstdint>

namespace kestra::net {

// The transport's own two slots; the table numbers the others (table/PumpJobs.h).
enum Slot : int {
    kSendSlot = 0,
    kReceiveSlot = 1,
};
inline constexpr int kSlotCount = 10;

struct PumpSlots {
    std::array<bool, kSlotCount> enabled{};
    std::array<std::int16_t, kSlotCount> counter{};

    // Enabled with its counter at 0, so its job first runs one full period later.
    void Start(int slot) {
        enabled[slot] = true;
        counter[slot] = 0;
    }
    void Stop(int slot) {
        enabled[slot] = false;
        counter[slot] = 0;
    }
    void StopAll() {
        enabled.fill(false);
        counter.fill(0);
    }
};

}  // namespace kestra::net
