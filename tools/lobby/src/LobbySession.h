#pragma once
// The lobby's side of one client: the lobby window reachable under its title, the client
// process started with the launch line, and the messages received from it.

#include <QObject>
#include <QProcess>
#include <vector>

#include "LobbySettings.h"
#include "MessageLog.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/UnixLobbyLink.h"

namespace kestra::lobby {

class LobbySession : public QObject {
    Q_OBJECT
public:
    LobbySession(LobbySettings settings, QString clientPath, MessageLog& log);
    ~LobbySession() override;

    // Makes the lobby window reachable under settings().title; false when it cannot be.
    bool Bind();
    // Starts the client with the current settings; false (with a note) when it is already
    // running, the settings make no launch line, or the program does not start.
    bool StartClient();
    // Posts message (lParam 0) to the client's window; false when it cannot be reached.
    bool Send(std::uint32_t message, std::uint32_t wParam = 0);
    // Ends the client if it is still running.
    void StopClient();

    bool clientStarted() const { return started_; }
    bool clientRunning() const { return process_.state() != QProcess::NotRunning; }
    const std::vector<platform::LobbyMessage>& received() const { return received_; }
    // The window edits these between starts; the title stays the one bound.
    LobbySettings& settings() { return settings_; }
    const LobbySettings& settings() const { return settings_; }

signals:
    void messageReceived(const kestra::platform::LobbyMessage& message);
    void clientFinished();

private:
    void Receive(const platform::LobbyMessage& message);
    void Finished(int exitCode, QProcess::ExitStatus status);

    LobbySettings settings_;
    QString clientPath_;
    MessageLog& log_;
    platform::qt::QtApp app_;
    platform::qt::UnixLobbyLink link_{app_};
    QProcess process_;
    bool started_ = false;
    std::vector<platform::LobbyMessage> received_;
};

}  // namespace kestra::lobby
