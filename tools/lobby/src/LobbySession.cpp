/*
 * Manages one client for the lobby. Bind makes the lobby window reachable under the settings'
 * title and routes each incoming message to Receive, which keeps it, logs it and re-emits it.
 * StartClient launches the client with the launch line as its only argument, and Send posts
 * messages to the window title the client uses. StopClient terminates the process and kills it if
 * it does not end in time. The client's standard output is copied to the lobby's error stream, and
 * Finished logs how it ended before emitting clientFinished.
 */
#include "LobbySession.h"

#include <cstdio>

#include "MessageNames.h"
#include "launch/Startup.h"

namespace kestra::lobby {

namespace {

// Waits of 10 seconds for a start, and 3 seconds each for the terminate and the kill.
constexpr int kStartMs = 10000;
constexpr int kStopMs = 3000;

}  // namespace

LobbySession::LobbySession(LobbySettings settings, QString clientPath, MessageLog& log)
    : settings_(std::move(settings)), clientPath_(std::move(clientPath)), log_(log) {
    // The client's own output must not mix with the message lines on our output.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The captured standard output is copied to stderr as it arrives, keeping stdout for the
    // lobby's own lines.
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray text = process_.readAllStandardOutput();
        fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    });
    connect(&process_, &QProcess::finished, this, &LobbySession::Finished);
}

LobbySession::~LobbySession() {
    // A client still running when the session ends is stopped with the same terminate-then-kill
    // steps.
    StopClient();
}

bool LobbySession::Bind() {
    link_.Bind(settings_.title, [this](const platform::LobbyMessage& m) { Receive(m); });
    if (link_.Find(settings_.title)) {
        log_.Note(QStringLiteral("lobby window \"%1\" is listening").arg(settings_.title));
        // When the client will not look for this title, the note names the only title it looks
        // for.
        if (!ClientFindsLobby(settings_))
            log_.Note(QStringLiteral("in normal mode the client looks for \"%1\" only")
                          .arg(QString::fromUtf8(launch::kDefaultLobbyTitle)));
        return true;
    }
    log_.Note(QStringLiteral("cannot make the lobby window \"%1\" reachable (link folder?)")
                  .arg(settings_.title));
    return false;
}

bool LobbySession::StartClient() {
    if (clientRunning()) {
        log_.Note(QStringLiteral("the client is already running"));
        return false;
    }
    const auto line = LaunchLine(settings_);
    if (!line) {
        log_.Note(QStringLiteral("a setting contains \"$\"; the client is not started"));
        return false;
    }
    // The log shows the masked line so that secrets stay out of it, while the real line is the one
    // passed to the client.
    log_.Note(QStringLiteral("starting %1 %2").arg(clientPath_, *MaskedLaunchLine(settings_)));
    // Set before the start, so clientStarted() stays true even when the program fails to start.
    started_ = true;
    process_.start(clientPath_, {*line});
    if (process_.waitForStarted(kStartMs)) return true;
    log_.Note(QStringLiteral("the client did not start: %1").arg(process_.errorString()));
    return false;
}

bool LobbySession::Send(std::uint32_t message, std::uint32_t wParam) {
    const QString target = ClientWindowTitle(settings_);
    // lParam is always 0.
    if (link_.Post(target, {message, wParam, 0})) {
        log_.Note(
            QStringLiteral("sent %1 %2 to \"%3\"").arg(message).arg(SentName(message), target));
        return true;
    }
    log_.Note(QStringLiteral("cannot reach the client's window \"%1\" to send %2")
                  .arg(target)
                  .arg(message));
    return false;
}

void LobbySession::StopClient() {
    if (!clientRunning()) return;
    log_.Note(QStringLiteral("stopping the client"));
    process_.terminate();
    // In the worst case this blocks about 6 seconds: 3 waiting after terminate, then 3 more after
    // kill.
    if (process_.waitForFinished(kStopMs)) return;
    process_.kill();
    process_.waitForFinished(kStopMs);
}

void LobbySession::Receive(const platform::LobbyMessage& message) {
    // Messages are kept in arrival order for received().
    received_.push_back(message);
    log_.Message(message);
    emit messageReceived(message);
}

void LobbySession::Finished(int exitCode, QProcess::ExitStatus status) {
    // A crash or signal gives no usable exit code, so only a normal exit reports one.
    log_.Note(status == QProcess::NormalExit
                  ? QStringLiteral("the client ended with exit code %1").arg(exitCode)
                  : QStringLiteral("the client was ended by a signal"));
    emit clientFinished();
}

}  // namespace kestra::lobby
