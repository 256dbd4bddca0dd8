#pragma once
// One backend with the waits and the event log the contract tests share. Waits are bounded by
// a deadline far beyond what they need; tests assert what happened and in which order, never
// how long it took.

#include <memory>
#include <string>
#include <vector>

#include "Backends.h"

namespace kestra::test {

inline constexpr int kTick = 20;
// A bound on a wait that ends by its condition; never reached when the backend keeps its word.
inline constexpr int kPatience = 5000;

template <typename B>
struct Rig {
    B b;
    std::vector<std::string> log;

    std::int64_t Now() { return b.clock().NowMs(); }
    bool WaitFor(const std::function<bool()>& done, int patienceMs = kPatience) {
        return b.loop().ProcessEventsUntil(done, Now() + patienceMs);
    }
    void Pass(int ms) {
        b.loop().ProcessEventsUntil([] { return false; }, Now() + ms);
    }
    std::unique_ptr<platform::Timer> Every(int ms, std::function<void()> callback) {
        auto t = b.loop().CreateTimer();
        t->SetInterval(ms);
        t->SetCallback(std::move(callback));
        t->SetEnabled(true);
        return t;
    }
    void Note(const std::string& what) { log.push_back(what); }
};

using Backends = ::testing::Types<FakeBackend, QtBackend>;

}  // namespace kestra::test
