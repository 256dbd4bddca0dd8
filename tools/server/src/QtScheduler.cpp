#include "QtScheduler.h"

namespace kestra::server {

Scheduler::Id QtScheduler::After(int delayMs, std::function<void()> fn) {
    const Id id = next_++;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [this, id, fn = std::move(fn)]() {
        // Forget the timer first: the callback may schedule or cancel others. The timer
        // object itself is deleted later, since it is still emitting this signal.
        const auto it = timers_.find(id);
        if (it == timers_.end()) return;
        it->second.release()->deleteLater();
        timers_.erase(it);
        fn();
    });
    timer->start(std::max(delayMs, 0));
    timers_.emplace(id, std::move(timer));
    return id;
}

void QtScheduler::Cancel(Id id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    timers_.erase(it);
}

}  // namespace kestra::server
