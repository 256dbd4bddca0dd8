#pragma once
// The jobs of the 50 ms pump: each has an enabled flag and a tick counter, and other parts of
// the client switch behaviour by starting or stopping a slot, never by creating timers.

#include <array>
#include <cstdint>
#include <functional>

namespace kestra::net {

// The transport's own two slots; the table numbers the others (table/PumpJobs.h).
enum Slot : int {
    kSendSlot = 0,
    kReceiveSlot = 1,
};
inline constexpr int kSlotCount = 10;

class PumpSlots {
public:
    bool Enabled(int slot) const { return enabled_[slot]; }
    std::int16_t Counter(int slot) const {
        Sync();
        return counter_[slot];
    }

    // Enabled with its counter at 0, so its job first runs one full period later.
    void Start(int slot) {
        Sync();
        enabled_[slot] = true;
        counter_[slot] = 0;
    }
    void Stop(int slot) {
        Sync();
        enabled_[slot] = false;
        counter_[slot] = 0;
    }
    void StopAll() {
        Sync();
        enabled_.fill(false);
        counter_.fill(0);
    }
    // Switches a job on or off without touching its counter.
    void SetEnabled(int slot, bool enabled) {
        Sync();
        enabled_[slot] = enabled;
    }
    void SetCounter(int slot, std::int16_t value) {
        Sync();
        counter_[slot] = value;
    }

    // A pump that lets quiet ticks pass without running them brings the counters up to date
    // here, before anything outside it reads a counter or changes a slot.
    void SetSync(std::function<void()> sync) { sync_ = std::move(sync); }

private:
    friend class Pump;
    void Sync() const {
        if (sync_) sync_();
    }

    std::array<bool, kSlotCount> enabled_{};
    std::array<std::int16_t, kSlotCount> counter_{};
    std::function<void()> sync_;
};

}  // namespace kestra::net
