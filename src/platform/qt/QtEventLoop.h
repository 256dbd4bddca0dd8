#pragma once

#include <QElapsedTimer>
#include <functional>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace kestra::platform::qt {

class QtEventLoop : public EventLoop, public Clock {
public:
    explicit QtEventLoop(App& app);

    std::unique_ptr<Timer> CreateTimer() override;
    bool ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) override;
    void Sleep(int ms) override;

    std::int64_t NowMs() const override { return monotonic_.elapsed(); }
    std::int64_t TimeOfDayMs() const override;

    // Paints what changed before a blocking sleep, so a moving coin is seen at each step.
    void SetRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }

private:
    App& app_;
    QElapsedTimer monotonic_;
    std::function<void()> repaint_;
};

}  // namespace kestra::platform::qt
