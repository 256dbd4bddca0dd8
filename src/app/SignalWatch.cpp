/*
 * Turns SIGUSR1, SIGTERM and SIGINT into callbacks on the Qt loop. Each handler writes the signal
 * number as one byte into a socket pair. A QSocketNotifier reads that byte and calls onDump_ for
 * SIGUSR1, or onTerminate_ for any other signal. The destructor restores the default actions and
 * then closes both ends.
 */
#include "app/SignalWatch.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestra::app {

namespace {

// A signal handler may only write a byte (the signal's number); the event loop does the rest.
int signalPipe[2] = {-1, -1};

void OnSignal(int number) {
    // The signal numbers handled here fit in one byte.
    const char byte = static_cast<char>(number);
    [[maybe_unused]] auto written = write(signalPipe[0], &byte, 1);
}

void Handle(int number) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

}  // namespace

SignalWatch::SignalWatch(std::function<void()> onDump, std::function<void()> onTerminate)
    : onDump_(std::move(onDump)), onTerminate_(std::move(onTerminate)) {
    // If the pair cannot be made, no handler is installed and all three signals keep their default
    // actions.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        // A short or failed read is ignored.
        if (read(signalPipe[1], &byte, 1) != 1) return;
        if (byte == SIGUSR1) {
            if (onDump_) onDump_();
        } else if (onTerminate_) {
            onTerminate_();
        }
    });
    // Without onDump, SIGUSR1 keeps its default action.
    if (onDump_) Handle(SIGUSR1);
    Handle(SIGTERM);
    Handle(SIGINT);
}

SignalWatch::~SignalWatch() {
    if (!notifier_) return;
    // All three are reset, even SIGUSR1 when it was never handled, which leaves it at its default
    // anyway.
    for (int number : {SIGUSR1, SIGTERM, SIGINT}) signal(number, SIG_DFL);
    notifier_.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
}

}  // namespace kestra::app
