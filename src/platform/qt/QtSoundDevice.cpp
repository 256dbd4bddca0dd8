#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kestra::platform::qt {

QtSoundDevice::QtSoundDevice() = default;

QtSoundDevice::~QtSoundDevice() {
    if (!thread_.isRunning()) return;
    // The effects are QObjects of the sound thread: they go there, before the thread ends.
    QMetaObject::invokeMethod(
        inThread_,
        [this] {
            effects_.Release();
            effects_.byPath.clear();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete inThread_;
}

bool QtSoundDevice::Open() {
    open_ = !QMediaDevices::audioOutputs().isEmpty();
    if (open_ && !thread_.isRunning()) {
        thread_.setObjectName(QStringLiteral("sound"));
        thread_.start();
        inThread_ = new QObject;
        inThread_->moveToThread(&thread_);
    }
    return open_;
}

template <typename F>
void QtSoundDevice::Post(F&& request) {
    if (inThread_)
        QMetaObject::invokeMethod(inThread_, std::forward<F>(request), Qt::QueuedConnection);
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
