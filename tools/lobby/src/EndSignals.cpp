/*
 * Turns SIGTERM, SIGINT and SIGHUP into an end of the event loop through a Unix socket pair: the
 * handler writes the signal's number as one byte into one end, and a notifier on the other end
 * reads it inside the event loop and calls QCoreApplication::exit(128 + number), so SIGTERM (15)
 * makes the loop return 143.
 */
#include "EndSignals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

namespace kestra::lobby {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalExitBase = 128;

// A signal handler may only write a byte (the signal's number); the event loop does the rest.
int endPipe[2] = {-1, -1};

void OnSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] auto written = write(endPipe[0], &byte, 1);
}

}  // namespace

EndSignals::EndSignals() {
    // If the pair cannot be made, no handler is installed and the destructor, finding no notifier,
    // does nothing.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, endPipe) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(endPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        char byte = 0;
        if (read(endPipe[1], &byte, 1) == 1) QCoreApplication::exit(kSignalExitBase + byte);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) sigaction(number, &action, nullptr);
}

EndSignals::~EndSignals() {
    if (!notifier_) return;
    // Default handling is restored before the sockets close, so a late signal ends the process
    // instead of writing to a closed descriptor.
    for (int number : kSignals) signal(number, SIG_DFL);
    notifier_.reset();
    close(endPipe[0]);
    close(endPipe[1]);
}

}  // namespace kestra::lobby
