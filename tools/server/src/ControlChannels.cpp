/*
 * Feeds command lines to a Control from two sources: standard input, watched by a socket notifier,
 * and a local socket server. Both trim each line, skip empty ones and send back Control's answer
 * followed by a newline.
 */
#include "ControlChannels.h"

#include <unistd.h>
#include <QLocalSocket>
#include <cstdio>

namespace kestra::server {

StdinControl::StdinControl(Control& control)
    : control_(control), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { ReadAvailable(); });
}

void StdinControl::ReadAvailable() {
    char chunk[4096];
    // One read per activation; bytes past the last newline stay in pending_ until the rest of the
    // line arrives.
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        // A read error stops watching standard input the same way.
        notifier_.setEnabled(false);  // end of input: the server keeps running
        return;
    }
    pending_.append(chunk, static_cast<qsizetype>(n));
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
        pending_.remove(0, end + 1);
        if (line.isEmpty()) continue;
        const QByteArray answer = control_.Execute(line).toUtf8() + '\n';
        std::fwrite(answer.constData(), 1, static_cast<std::size_t>(answer.size()), stdout);
        // Flushed so that a script reading the pipe gets each answer at once.
        std::fflush(stdout);
    }
}

LocalSocketControl::LocalSocketControl(Control& control) : control_(control) {
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            // Each socket is deleted after it disconnects, and its lambdas go with it, since the
            // socket is their context.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                while (socket->canReadLine()) {
                    const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                    if (!line.isEmpty()) socket->write(control_.Execute(line).toUtf8() + '\n');
                }
            });
        }
    });
}

bool LocalSocketControl::Listen(const QString& path, QString* error) {
    // Removes a file left at the path by an earlier server, which would otherwise make listen
    // fail.
    QLocalServer::removeServer(path);
    // Limits connections to the user running the server.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(path)) return true;
    *error = server_.errorString();
    return false;
}

}  // namespace kestra::server
