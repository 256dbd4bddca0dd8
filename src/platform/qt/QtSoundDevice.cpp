#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kestra::platform::qt {

namespace {

constexpr auto kWake = QEvent::User;

// Lives in the sound thread and runs the waiting requests when woken. It carries no data of its
// own across threads: the requests go through the device's locked queue.
class Waker : public QObject {
public:
    explicit Waker(std::function<void()> run) : run_(std::move(run)) {}
    bool event(QEvent* event) override {
        if (event->type() != kWake) return QObject::event(event);
        run_();
        return true;
    }

private:
    std::function<void()> run_;
};

}  // namespace

QtSoundDevice::QtSoundDevice() = default;

QtSoundDevice::~QtSoundDevice() {
    if (!thread_.isRunning()) return;
    // The effects are QObjects of the sound thread: they go there, before the thread ends.
    bool released = false;
    Post([this, &released] {
        effects_.Release();
        effects_.byPath.clear();
        const std::lock_guard lock(queueLock_);
        released = true;
        released_.notify_one();
    });
    {
        std::unique_lock lock(queueLock_);
        released_.wait(lock, [&released] { return released; });
    }
    thread_.quit();
    thread_.wait();
    delete inThread_;
}

bool QtSoundDevice::Open() {
    open_ = !QMediaDevices::audioOutputs().isEmpty();
    if (open_ && !thread_.isRunning()) {
        thread_.setObjectName(QStringLiteral("sound"));
        // Made before the thread starts, so the start orders it before everything the thread does.
        inThread_ = new Waker([this] { RunWaiting(); });
        inThread_->moveToThread(&thread_);
        thread_.start();
    }
    return open_;
}

void QtSoundDevice::Post(std::function<void()> request) {
    if (!inThread_) return;
    bool wake = false;
    {
        const std::lock_guard lock(queueLock_);
        // A queue that was not empty has a wake on its way, or is being run: it takes this too.
        wake = waiting_.empty();
        waiting_.push_back(std::move(request));
    }
    if (wake) QCoreApplication::postEvent(inThread_, new QEvent(kWake));
}

void QtSoundDevice::RunWaiting() {
    for (;;) {
        std::function<void()> next;
        {
            const std::lock_guard lock(queueLock_);
            if (waiting_.empty()) return;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        next();
    }
}

// Each file is decoded once (asynchronously, by Qt) and kept: a coin flight plays the same
// sound dozens of times, and starting it must cost next to nothing.
QSoundEffect* QtSoundDevice::Effects::For(const QString& path) {
    auto it = byPath.find(path);
    if (it != byPath.end()) return it->get();
    auto effect = std::make_shared<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    byPath.insert(path, effect);
    return effect.get();
}

void QtSoundDevice::Effects::Release() {
    if (current) current->stop();
    current = nullptr;
}

bool QtSoundDevice::Play(const QString& path, bool loop) {
    Release();
    if (!open_ || path.isEmpty() || !QFileInfo(path).isFile()) return false;
    Post([this, path, loop] {
        QSoundEffect* effect = effects_.For(path);
        if (effect->status() == QSoundEffect::Error) return;
        effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect->setVolume(1.0);
        effect->play();
        effects_.current = effect;
    });
    return true;
}

// A stopped QSoundEffect starts from the beginning when played again.
bool QtSoundDevice::Stop() {
    Post([this] {
        if (effects_.current) effects_.current->stop();
    });
    return true;
}

bool QtSoundDevice::Release() {
    Post([this] { effects_.Release(); });
    return true;
}

bool QtSoundDevice::SetGain(double gain) {
    Post([this, gain] {
        if (effects_.current) effects_.current->setVolume(static_cast<float>(gain));
    });
    return true;
}

}  // namespace kestra::platform::qt
