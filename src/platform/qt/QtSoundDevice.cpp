#include "platform/qt/QtSoundDevice.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kestra::platform::qt {

QtSoundDevice::QtSoundDevice() = default;
QtSoundDevice::~QtSoundDevice() = default;

bool QtSoundDevice::Open() {
    open_ = !QMediaDevices::audioOutputs().isEmpty();
    return open_;
}

// Each file is decoded once (asynchronously, by Qt) and kept: a coin flight plays the same
// sound dozens of times, and starting it must cost next to nothing.
QSoundEffect* QtSoundDevice::EffectFor(const QString& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->get();
    auto effect = std::make_shared<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
    return effect.get();
}

bool QtSoundDevice::Play(const QString& path, bool loop) {
    Release();
    if (!open_ || path.isEmpty() || !QFileInfo(path).isFile()) return false;
    QSoundEffect* effect = EffectFor(path);
    if (effect->status() == QSoundEffect::Error) return false;
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->setVolume(1.0);
    effect->play();
    current_ = effect;
    return true;
}

// A stopped QSoundEffect starts from the beginning when played again.
bool QtSoundDevice::Stop() {
    if (current_) current_->stop();
    return true;
}

bool QtSoundDevice::Release() {
    if (current_) current_->stop();
    current_ = nullptr;
    return true;
}

bool QtSoundDevice::SetGain(double gain) {
    if (current_) current_->setVolume(static_cast<float>(gain));
    return true;
}

}  // namespace kestra::platform::qt
