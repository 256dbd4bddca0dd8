/*
 * Turns SIGUSR1 into a call of the write callback, with the dump path, on the Qt event loop. The
 * handler only puts one byte into one end of a socket pair. A QSocketNotifier on the other end
 * reads that byte and calls write_. The destructor restores the default action before closing both
 * ends.
 */
#include "app/DumpOnSignal.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestra::app {

namespace {

// The signal handler may only write a byte; the event loop does the rest.
int signalPipe[2] = {-1, -1};

// A handler may call only async-signal-safe functions such as write. A failed write is ignored.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto written = write(signalPipe[0], &byte, 1);
}

}  // namespace

DumpOnSignal::DumpOnSignal(QString path, std::function<void(const QString&)> write)
    : path_(std::move(path)), write_(std::move(write)) {
    // An empty path, or a failed socketpair, leaves notifier_ null, so the destructor does
    // nothing.
    if (path_.isEmpty()) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte;
        [[maybe_unused]] auto got = read(signalPipe[1], &byte, 1);
        write_(path_);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The handler is installed last, once the notifier can already take the byte.
    sigaction(SIGUSR1, &action, nullptr);
}

DumpOnSignal::~DumpOnSignal() {
    if (!notifier_) return;
    signal(SIGUSR1, SIG_DFL);
    notifier_.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
}

}  // namespace kestra::app
