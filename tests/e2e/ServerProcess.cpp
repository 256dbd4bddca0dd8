#include "ServerProcess.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include "Harness.h"

namespace kestra::e2e {

ServerProcess::~ServerProcess() {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool ServerProcess::Available() {
    return QFileInfo(QStringLiteral(KESTRA_SERVER_BINARY)).isExecutable();
}

bool ServerProcess::Start(const QStringList& options) {
    // The frame log and any complaint go to the test's output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The client takes ports up to 32767: stay below the system's ephemeral range. A port taken
    // meanwhile makes the server end at once; then another is tried.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int candidate = 20000 + QRandomGenerator::global()->bounded(12000);
        process.start(QStringLiteral(KESTRA_SERVER_BINARY),
                      QStringList{"--port", QString::number(candidate)} + options);
        if (!process.waitForStarted(10000)) return false;
        QByteArray out;
        WaitFor(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains('\n') || process.state() == QProcess::NotRunning;
            },
            20000);
        if (out.startsWith("listening on")) {
            port = candidate;
            return true;
        }
        if (process.state() != QProcess::NotRunning) return false;  // stuck: not a port problem
    }
    return false;
}

}  // namespace kestra::e2e
