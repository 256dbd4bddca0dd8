#pragma once
// SIGTERM, SIGINT and SIGHUP end the lobby's event loop (exit code 128 + the signal's number)
// instead of the process, so that the lobby ends as it does when closed: it stops the client it
// started and takes its window away.

#include <QSocketNotifier>
#include <memory>

namespace kestra::lobby {

class EndSignals {
public:
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kestra::lobby
