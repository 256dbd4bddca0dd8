#pragma once
// Which process holds a bound Unix socket, and an event when a process ends: how a client
// notices that the program behind a window's socket was killed, which leaves the socket file
// in place and so sends no file-system event.

#include <sys/types.h>

#include <QByteArray>
#include <QSocketNotifier>
#include <functional>
#include <optional>

namespace kestra::platform::qt {

// Another process that holds the socket bound at this path (its parent is looked at first);
// nothing when only this process holds it, or no process can be found.
std::optional<pid_t> SocketOwner(const QByteArray& path);

// Calls `ended` once, from the event loop, when the process ends. Event driven (a process
// file descriptor), no polling.
class ProcessEndWatch {
public:
    ProcessEndWatch(pid_t pid, std::function<void()> ended);
    ~ProcessEndWatch();
    ProcessEndWatch(const ProcessEndWatch&) = delete;
    ProcessEndWatch& operator=(const ProcessEndWatch&) = delete;

    // False when the process could not be watched (gone already, or no kernel support).
    bool Watching() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kestra::platform::qt
