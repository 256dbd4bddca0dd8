#pragma once
// Scheduler on Qt's single-shot timers, for the running server.

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "Scheduler.h"

namespace kestra::server {

class QtScheduler : public Scheduler {
public:
    QtScheduler() = default;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    Id After(int delayMs, std::function<void()> fn) override;
    void Cancel(Id id) override;

private:
    Id next_ = 1;
    std::map<Id, std::unique_ptr<QTimer>> timers_;
};

}  // namespace kestra::server
