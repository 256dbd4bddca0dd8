/*
 * Runs virtual time. RunUntil repeatedly picks the earliest of the posted events and the enabled
 * timers that are not busy, moves the clock to it and runs it. It stops at the target time, when a
 * done condition holds, or when the app ends. An event runs first only when it is strictly
 * earlier, so a timer due at the same instant fires before it. Timers enter the loop's list when
 * created and leave it when destroyed. Save and Restore match timers by serial, not by address.
 */
#include "fakes/VirtualLoop.h"

#include <algorithm>
#include <limits>

namespace kestra::fakes {

FakeTimer::~FakeTimer() {
    auto& list = loop_.timers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FakeTimer::Arm() {
    // Arming restarts the period from now and takes a new registration, so a callback still
    // running under the old one no longer makes the timer Busy.
    due_ = loop_.now_ + interval_;
    ++registration_;
}

void FakeTimer::SetInterval(int ms) {
    interval_ = ms;
    if (enabled_) Arm();
}

void FakeTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled_) Arm();
}

std::unique_ptr<platform::Timer> VirtualLoop::CreateTimer() {
    auto timer = std::make_unique<FakeTimer>(*this);
    timer->serial_ = ++timersMade_;
    timers_.push_back(timer.get());
    return timer;
}

void VirtualLoop::Reschedule(FakeTimer& timer) const {
    // A zero interval steps by 1 ms. Example: with interval 10 and due at 100, a timer that fires
    // at 135 after a Sleep would be due at 110, which has passed, so it becomes 145 and the missed
    // ticks merge into one.
    timer.due_ += std::max(timer.interval_, 1);
    if (timer.due_ < now_) timer.due_ = now_ + std::max(timer.interval_, 1);
}

void VirtualLoop::Fire(FakeTimer& timer) {
    // The next period is fixed before the callback runs.
    Reschedule(timer);
    // The outer firing_ is kept and put back after the callback, so the registration that is busy
    // is always the innermost running one.
    const std::uint64_t outer = timer.firing_;
    timer.firing_ = timer.registration_;
    ++timerFires_;
    platform::Guard([&] {
        if (timer.callback_) timer.callback_();
    });
    timer.firing_ = outer;
}

void VirtualLoop::DropBusyTicks() {
    for (FakeTimer* t : timers_)
        if (t->enabled_ && t->Busy() && t->due_ <= now_) Reschedule(*t);
}

bool VirtualLoop::RunUntil(std::int64_t target, const std::function<bool()>* done) {
    for (;;) {
        if (app_.Ended()) return false;
        if (done && (*done)()) return true;
        FakeTimer* next = nullptr;
        for (FakeTimer* t : timers_)
            if (t->enabled_ && !t->Busy() && (!next || t->due_ < next->due_)) next = t;
        const bool eventFirst = !events_.empty() && (!next || events_.begin()->first < next->due_);
        const std::int64_t when = eventFirst ? events_.begin()->first
                                  : next     ? next->due_
                                             : std::numeric_limits<std::int64_t>::max();
        // With nothing due by the target, the clock still moves to the target (never backwards),
        // and the result is the done condition's value at that moment.
        if (when > target) {
            now_ = std::max(now_, target);
            DropBusyTicks();
            return done && (*done)();
        }
        now_ = std::max(now_, when);
        DropBusyTicks();
        if (eventFirst) {
            // The event is taken off the queue before it runs, so events it posts and waits it
            // nests never see it again.
            auto fn = std::move(events_.begin()->second);
            events_.erase(events_.begin());
            platform::Guard(fn);
        } else {
            Fire(*next);
        }
    }
}

bool VirtualLoop::ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) {
    // A deadline that has come lets nothing run, not even what is due this very moment.
    const bool result = deadlineMs > now_ ? RunUntil(deadlineMs, &done) : done();
    // An ended app makes RunUntil return false, which is turned into ProgramEnded here for the
    // caller.
    if (app_.Ended()) throw platform::ProgramEnded{};
    return result;
}

// Sleep only moves the clock. Due timers and events wait for the next RunUntil, where a timer's
// missed ticks come as one.
void VirtualLoop::Sleep(int ms) {
    if (onSleep) onSleep(ms);
    ++sleeps_;
    sleptMs_ += ms;
    now_ += ms;
}

void VirtualLoop::Advance(std::int64_t ms) {
    RunUntil(now_ + ms, nullptr);
}

void VirtualLoop::Post(std::int64_t delayMs, std::function<void()> fn) {
    events_.emplace(now_ + delayMs, std::move(fn));
}

VirtualLoop::Saved VirtualLoop::Save() const {
    // Timers are recorded by serial, with their callbacks, so Restore can recognise each one even
    // if its address has been reused.
    Saved saved{now_, timeOfDayStart_, sleptMs_, sleeps_, events_, {}};
    for (const FakeTimer* t : timers_)
        saved.timers.push_back({t->serial_, t->interval_, t->enabled_, t->registration_, t->firing_,
                                t->due_, t->callback_});
    return saved;
}

void VirtualLoop::Restore(const Saved& saved) {
    now_ = saved.now;
    timeOfDayStart_ = saved.timeOfDayStart;
    sleptMs_ = saved.sleptMs;
    sleeps_ = saved.sleeps;
    events_ = saved.events;
    // Only the timers alive now are touched. A saved timer that has since been destroyed is
    // skipped, and timers_ itself is left as it is.
    for (FakeTimer* t : timers_) {
        auto it = std::find_if(saved.timers.begin(), saved.timers.end(),
                               [t](const Saved::TimerState& s) { return s.serial == t->serial_; });
        if (it == saved.timers.end()) {
            t->enabled_ = false;
            t->firing_ = 0;
            continue;
        }
        t->interval_ = it->interval;
        t->enabled_ = it->enabled;
        t->registration_ = it->registration;
        t->firing_ = it->firing;
        t->due_ = it->due;
        t->callback_ = it->callback;
    }
}

}  // namespace kestra::fakes
