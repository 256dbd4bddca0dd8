#pragma once
// The sound device on Qt Multimedia: one QSoundEffect per file, loaded once and kept, of which at
// most one plays. QSoundEffect reports no error when there is no audio output at all, so the
// outputs are looked up when the device opens.

#include <QHash>
#include <QString>
#include <memory>

#include "platform/SoundDevice.h"

class QSoundEffect;

namespace kestra::platform::qt {

class QtSoundDevice : public SoundDevice {
public:
    QtSoundDevice();
    ~QtSoundDevice() override;

    bool Open() override;
    bool Play(const QString& path, bool loop) override;
    bool Stop() override;
    bool Release() override;
    bool SetGain(double gain) override;

private:
    QSoundEffect* EffectFor(const QString& path);

    bool open_ = false;
    QHash<QString, std::shared_ptr<QSoundEffect>> effects_;
    QSoundEffect* current_ = nullptr;
};

}  // namespace kestra::platform::qt
