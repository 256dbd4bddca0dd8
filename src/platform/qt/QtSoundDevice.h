#pragma once
// The sound device on Qt Multimedia: one QSoundEffect per file, loaded once and kept, of which at
// most one plays. QSoundEffect reports no error when there is no audio output at all, so the
// outputs are looked up when the device opens.
//
// The effects live in a thread of their own: Qt feeds a playing sound from its thread's event
// loop, and the table's thread sleeps between the steps of a coin flight. A request is posted
// to the sound thread and returns at once.

#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>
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
    // What runs in the sound thread; touched only there.
    struct Effects {
        QSoundEffect* For(const QString& path);
        void Release();
        QHash<QString, std::shared_ptr<QSoundEffect>> byPath;
        QSoundEffect* current = nullptr;
    };
    // Runs the request in the sound thread, in the order requests were made.
    template <typename F>
    void Post(F&& request);

    bool open_ = false;
    QThread thread_;
    QObject* inThread_ = nullptr;  // lives in thread_; requests are queued to it
    Effects effects_;
};

}  // namespace kestra::platform::qt
