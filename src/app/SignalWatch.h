#pragma once
// POSIX signals turned into events on the Qt loop: SIGUSR1 asks for a scene dump, SIGTERM and
// SIGINT ask the client to end as if its window were closed.

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace kestra::app {

class SignalWatch {
public:
    SignalWatch(std::function<void()> onDump, std::function<void()> onTerminate);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    std::function<void()> onDump_;
    std::function<void()> onTerminate_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kestra::app
