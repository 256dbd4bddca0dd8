#pragma once
// SIGUSR1 makes the client write its Scene to the file named by KESTRA_SCENE_DUMP.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace kestra::app {

class DumpOnSignal {
public:
    // Does nothing when path is empty.
    DumpOnSignal(QString path, std::function<void(const QString&)> write);
    ~DumpOnSignal();

private:
    QString path_;
    std::function<void(const QString&)> write_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kestra::app
