#pragma once

#include <QString>

namespace kestra::platform {

// WAV output holding at most one sound: starting a sound first stops and releases the one
// before it. Nothing here blocks the caller; playback runs in the audio device.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // False when no audio output can be opened.
    virtual bool Open() = 0;
    // Stops and releases the current sound, then starts the file once or looping. False when
    // the file gives no sound (missing, unreadable, an empty path, no device).
    virtual bool Play(const QString& path, bool loop) = 0;
    // Stops the current sound and rewinds it; false when the device failed.
    virtual bool Stop() = 0;
    // Stops and releases the current sound; false when the device failed.
    virtual bool Release() = 0;
    // The current sound's linear gain, 0 to 1; false when the device failed.
    virtual bool SetGain(double gain) = 0;
};

}  // namespace kestra::platform
