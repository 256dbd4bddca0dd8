#include "platform/qt/QtEventLoop.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace kestra::platform::qt {

namespace {

class QtTimer : public Timer {
public:
    explicit QtTimer(App& app) : app_(app) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (app_.Ended() || !callback_) return;
            Guard(callback_);
        });
    }
    void SetInterval(int ms) override { timer_.setInterval(ms); }
    int Interval() const override { return timer_.interval(); }
    void SetEnabled(bool enabled) override {
        if (enabled)
            timer_.start();  // restarting starts a new period
        else
            timer_.stop();
    }
    bool Enabled() const override { return timer_.isActive(); }
    void SetCallback(std::function<void()> callback) override { callback_ = std::move(callback); }

private:
    App& app_;
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace

QtEventLoop::QtEventLoop(App& app) : app_(app) {
    monotonic_.start();
}

std::unique_ptr<Timer> QtEventLoop::CreateTimer() {
    return std::make_unique<QtTimer>(app_);
}

// The wait sleeps in the event loop: it wakes for an event (socket data, a window event, a
// timer) or for its deadline, then looks at its condition again. No polling.
bool QtEventLoop::ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) {
    if (!done() && NowMs() < deadlineMs && !app_.Ended()) {
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        while (!app_.Ended() && !done() && NowMs() < deadlineMs) {
            // A deadline timer that fired a hair early is armed again for what is left.
            if (!deadline.isActive())
                deadline.start(static_cast<int>(std::max<std::int64_t>(1, deadlineMs - NowMs())));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    if (app_.Ended()) throw ProgramEnded{};
    return done();
}

void QtEventLoop::Sleep(int ms) {
    if (repaint_) repaint_();
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::int64_t QtEventLoop::TimeOfDayMs() const {
    return QTime::currentTime().msecsSinceStartOfDay();
}

}  // namespace kestra::platform::qt
