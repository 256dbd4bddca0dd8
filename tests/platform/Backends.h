#pragma once
// The two implementations of the event loop and the socket, each with a peer for the socket,
// behind one face, so that the same contract tests run on both: the fake on virtual time with
// a scripted peer, and the Qt one on real time with a loopback server.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtTcpSocket.h"

namespace kestra::test {

// How the peer takes connections.
enum class Listening {
    Accepting,
    Refusing,  // nothing listens on the port
    // The accept queue is full, so the first connect request is dropped and comes again about
    // a second later; ResumeAccepting() empties the queue meanwhile.
    QueueFull,
};

// The fake: everything on the virtual clock; the peer scripts the fake socket.
class FakeBackend {
public:
    static constexpr const char* kName = "Fake";

    platform::EventLoop& loop() { return p_.loop; }
    platform::Clock& clock() { return p_.loop; }
    platform::TcpSocket& socket() { return p_.socket; }
    void Later(int delayMs, std::function<void()> fn) { p_.loop.Post(delayMs, std::move(fn)); }

    std::uint16_t Listen(Listening how) {
        static constexpr int kAcceptMs[] = {10, -1, 1000};
        p_.socket.acceptAfterMs = kAcceptMs[static_cast<int>(how)];
        return 4000;
    }
    void ResumeAccepting() {}
    // The peer holds the client's connection once the client sees it connected.
    bool PeerConnected() const { return p_.socket.IsConnected(); }
    // What the peer sends arrives a moment later.
    void PeerSend(const QByteArray& bytes) {
        p_.loop.Post(1, [this, bytes] { p_.socket.Inject(bytes); });
    }
    void PeerClose() {
        p_.loop.Post(1, [this] { p_.socket.PeerClose(); });
    }
    QByteArray PeerReceived() const { return p_.socket.written; }
    bool PeerSawClose() const { return p_.socket.closes > 0; }

private:
    fakes::FakePlatform p_;
};

// Qt: the real loop and socket; the peer is a QTcpServer on the loopback address, served by
// the same event loop.
class QtBackend {
public:
    static constexpr const char* kName = "Qt";

    QtBackend() = default;
    ~QtBackend() {
        for (int fd : held_) ::close(fd);
    }

    platform::EventLoop& loop() { return loop_; }
    platform::Clock& clock() { return loop_; }
    platform::TcpSocket& socket() { return socket_; }
    void Later(int delayMs, std::function<void()> fn) {
        QTimer::singleShot(delayMs, Qt::PreciseTimer, &context_, std::move(fn));
    }

    std::uint16_t Listen(Listening how) {
        if (how == Listening::QueueFull) server_.setListenBacklogSize(0);
        if (!server_.listen(QHostAddress::LocalHost)) return 0;
        const std::uint16_t port = server_.serverPort();
        if (how == Listening::Refusing) {
            server_.close();
            return port;
        }
        QObject::connect(&server_, &QTcpServer::newConnection, &context_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) Take(s);
        });
        if (how == Listening::QueueFull) {
            // With a backlog of 0 the queue holds one connection: fill it with one nobody
            // accepts yet.
            server_.pauseAccepting();
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(port);
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return 0;
            held_.push_back(fd);
            fillers_ = 1;
        }
        return port;
    }
    void ResumeAccepting() { server_.resumeAccepting(); }
    bool PeerConnected() const {
        return peer_ && peer_->state() == QAbstractSocket::ConnectedState;
    }
    void PeerSend(const QByteArray& bytes) {
        if (peer_) peer_->write(bytes);
    }
    void PeerClose() {
        if (peer_) peer_->disconnectFromHost();
    }
    QByteArray PeerReceived() const { return received_; }
    bool PeerSawClose() const { return sawClose_; }

private:
    void Take(QTcpSocket* s) {
        if (fillers_ > 0) {  // the connection that filled the queue
            --fillers_;
            s->abort();
            return;
        }
        peer_ = s;
        QObject::connect(s, &QTcpSocket::readyRead, &context_,
                         [this, s] { received_ += s->readAll(); });
        QObject::connect(s, &QTcpSocket::disconnected, &context_, [this] { sawClose_ = true; });
    }

    platform::qt::QtApp app_;
    platform::qt::QtEventLoop loop_{app_};
    platform::qt::QtTcpSocket socket_{app_};
    QTcpServer server_;
    QTcpSocket* peer_ = nullptr;  // owned by the server
    QByteArray received_;
    bool sawClose_ = false;
    int fillers_ = 0;
    std::vector<int> held_;
    QObject context_;  // gone first: ends the peer's and Later's callbacks with the backend
};

// gtest names the typed cases by backend.
struct BackendName {
    template <typename B>
    static std::string GetName(int) {
        return B::kName;
    }
};

}  // namespace kestra::test
