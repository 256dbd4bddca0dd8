#pragma once
// The sound device on Qt Multimedia: one QSoundEffect per file, loaded once and kept, of which at
// most one plays. QSoundEffect reports no error when there is no audio output at all, so the
// outputs are looked up when the device opens.
//
// The effects live in a thread of their own: Qt feeds a playing sound from its thread's event
// loop, and the table's thread sleeps between the steps of a coin flight. A request is posted
// to the sound thread and returns at once. Requests wait in a queue of our own under a lock of
// the standard library, and the sound thread is only woken through Qt: so the hand-over is
// visible to ThreadSanitizer, which cannot see the locks inside a Qt built without it.

#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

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
    void Post(std::function<void()> request);
    // In the sound thread: runs every request waiting.
    void RunWaiting();

    bool open_ = false;
    QThread thread_;
    QObject* inThread_ = nullptr;  // lives in thread_; woken for the requests waiting
    Effects effects_;
    std::mutex queueLock_;
    std::deque<std::function<void()>> waiting_;  // guarded by queueLock_
    std::condition_variable released_;           // the effects are gone (end of the device)
};

}  // namespace kestra::platform::qt
