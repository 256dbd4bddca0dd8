#include "platform/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTime>
#include <QTimer>

namespace kestra::platform::qt {

namespace {

// How often a wait looks at its condition; the waits are rare (connecting, pauses).
constexpr int kWaitPollMs = 5;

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

QtEventLoop::QtEventLoop(App& app) : app_(app) { monotonic_.start(); }

std::unique_ptr<Timer> QtEventLoop::CreateTimer() { return std::make_unique<QtTimer>(app_); }

bool QtEventLoop::ProcessEventsUntil(const std::function<bool()>& done, std::int64_t deadlineMs) {
    if (!done() && NowMs() < deadlineMs && !app_.Ended()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (app_.Ended() || done() || NowMs() >= deadlineMs) loop.quit();
        });
        poll.start(kWaitPollMs);
        loop.exec();
    }
    if (app_.Ended()) throw ProgramEnded{};
    return done();
}

void QtEventLoop::Sleep(int ms) {
    if (repaint_) repaint_();
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::int64_t QtEventLoop::TimeOfDayMs() const { return QTime::currentTime().msecsSinceStartOfDay(); }

}  // namespace kestra::platform::qt
