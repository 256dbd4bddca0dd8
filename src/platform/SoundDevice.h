#pragma once

#include <QString>

namespace kestra::platform {

// WAV output, one sound at a time.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // False when no audio output can be opened.
    virtual bool Open() = 0;
    virtual bool Play(const QString& path, bool loop) = 0;
    virtual void Stop() = 0;
    // 0 to 100.
    virtual void SetVolume(int percent) = 0;
};

}  // namespace kestra::platform
