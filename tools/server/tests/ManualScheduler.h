#pragma once
// A scheduler whose clock moves only when a test says so.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "Scheduler.h"

namespace kestra::server::testing {

class ManualScheduler : public Scheduler {
public:
    Id After(int delayMs, std::function<void()> fn) override {
        tasks_.push_back({now_ + std::max(delayMs, 0), ++lastId_, std::move(fn)});
        return lastId_;
    }
    void Cancel(Id id) override {
        std::erase_if(tasks_, [id](const Task& t) { return t.id == id; });
    }

    // Runs the earliest callback (ties in the order they were scheduled) and moves the clock
    // to its time. False when nothing is scheduled.
    bool Step() {
        if (tasks_.empty()) return false;
        const auto next =
            std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
                return a.due != b.due ? a.due < b.due : a.id < b.id;
            });
        Task task = std::move(*next);
        tasks_.erase(next);
        now_ = std::max(now_, task.due);
        task.fn();
        return true;
    }

    // Runs callbacks until done() holds; false when the callbacks ran out or maxSteps passed.
    bool RunUntil(const std::function<bool()>& done, int maxSteps = 100000) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            if (!Step()) return done();
        }
        return done();
    }

    // Runs every callback due within the next ms milliseconds.
    void Advance(std::int64_t ms) {
        const std::int64_t until = now_ + ms;
        while (!tasks_.empty()) {
            const auto next =
                std::min_element(tasks_.begin(), tasks_.end(),
                                 [](const Task& a, const Task& b) { return a.due < b.due; });
            if (next->due > until) break;
            Step();
        }
        now_ = until;
    }

    std::int64_t now() const { return now_; }
    std::size_t pending() const { return tasks_.size(); }

private:
    struct Task {
        std::int64_t due;
        Id id;
        std::function<void()> fn;
    };
    std::vector<Task> tasks_;
    std::int64_t now_ = 0;
    Id lastId_ = 0;
};

}  // namespace kestra::server::testing
