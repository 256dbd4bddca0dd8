#pragma once
// The reference game server (kestra-server) as a child process on a free loopback port, for
// tests that play against the real thing. It is stopped when the object goes.

#include <QProcess>
#include <QStringList>

namespace kestra::e2e {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    static bool Available();
    // Starts the server with these options (every one but --port) and waits until it listens;
    // false if it never does.
    bool Start(const QStringList& options);

    int port = 0;
    QProcess process;
};

}  // namespace kestra::e2e
