#pragma once
// Runs the real client binary offscreen against a loopback server socket and a lobby window
// of our own, in a private link folder.

#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "net/Packet.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/UnixLobbyLink.h"

namespace kestra::e2e {

// A client process that is killed when the test ends, whatever happened.
class ClientProcess {
public:
    ~ClientProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

// Lets Qt events run until done() or timeoutMs of wall time.
bool WaitFor(const std::function<bool()>& done, int timeoutMs);

class Harness {
public:
    Harness();
    ~Harness();

    static constexpr const char* kLobbyTitle = "Kestra e2e lobby";
    QString LaunchLine(const QString& account, const QString& credential,
                       const QString& caption) const;
    // The same for a server on another port than ours.
    QString LaunchLine(const QString& account, const QString& credential, const QString& caption,
                       int serverPort) const;
    // Starts the client with the line; the server socket is already listening.
    void StartClient(const QString& line, QProcess& process);
    // The offscreen screen the next client sees (Qt's default is 800 pixels wide, the reduced
    // table).
    void SetScreen(int width, int height);
    // The next client shows its windows on this X display (":91") instead of offscreen.
    void UseDisplay(const QString& display);
    // The client's connection, once it arrived.
    QTcpSocket* AcceptClient(int timeoutMs);
    // The next whole frame from the client.
    std::optional<net::Packet> ReadFrame(QTcpSocket* socket, int timeoutMs);
    void SendFrame(QTcpSocket* socket, const net::Packet& frame);
    // Asks the running client for its Scene and reads it.
    std::optional<QJsonObject> DumpScene(QProcess& process);
    std::vector<QJsonObject> DialogLog() const;
    // Whether the client has posted this lobby message.
    bool Posted(std::uint32_t message, std::uint32_t wParam = 0) const;
    // Copies the picture of the table taken with the latest scene dump into the screenshots
    // folder under this name; false when the client wrote none.
    bool SaveTablePicture(const QString& name) const;
    // Writes the reference server's accounts file (alice, 150000 coins, face w3, "小李") into
    // the private folder and returns its path; empty if it cannot be written.
    QString WriteAliceAccount() const;
    // Posts a message to the client's window, as the lobby does.
    bool PostToClient(const QString& caption, std::uint32_t message);
    // The lobby's program ends: its window goes away.
    void CloseLobby() { lobby_.reset(); }
    // Whether the single-instance lock can be taken (no client holds it).
    bool InstanceLockFree() const;
    // The folder where the client of this process writes its own files (the round history):
    // the user's state folder, which the harness points into its private folder.
    QString ClientStateFolder(const QProcess& process) const;

    std::vector<platform::LobbyMessage> lobbyMessages;
    int port = 0;
    QTemporaryDir dir;

private:
    QString dumpPath_, dialogPath_, linkDir_;
    QString platform_ = QStringLiteral("offscreen");
    QString display_;
    QByteArray oldLinkDir_;
    platform::qt::QtApp app_;
    std::unique_ptr<platform::qt::UnixLobbyLink> lobby_;
    QTcpServer server_;
    QByteArray pending_;
};

}  // namespace kestra::e2e
