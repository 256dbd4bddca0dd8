// The real client, offscreen, reaching the game server through a small SOCKS5 relay of the
// test's own: it logs in to the relay with the proxy user name and password, asks for a tunnel
// to the server, and its login frame and the game's traffic arrive through the tunnel.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <utility>

#include "Harness.h"
#include "platform/qt/QtDialogs.h"

namespace kestra::e2e {
namespace {

// A SOCKS5 relay that insists on user name and password (RFC 1928, RFC 1929) and records what
// the client told it.
class Socks5Relay {
public:
    // The relay listens on a random local port, so parallel tests rarely collide; if 200 tries all
    // fail, port stays 0, and each test asserts against that before going on.
    Socks5Relay(QByteArray expectedUser, QByteArray expectedPassword)
        : user_(std::move(expectedUser)), password_(std::move(expectedPassword)) {
        // The client takes ports up to 32767.
        for (int attempt = 0; attempt < 200 && !port; ++attempt) {
            // bounded(12000) yields 0 to 11999, so candidates run from 20000 to 31999 and stay
            // under the client's 32767 limit.
            const int candidate = 20000 + QRandomGenerator::global()->bounded(12000);
            if (server_.listen(QHostAddress::LocalHost, static_cast<quint16>(candidate)))
                port = candidate;
        }
        // Each accepted connection gets its own Session on the heap. The raw pointer captured by
        // the readyRead lambda stays valid when sessions_ grows, because only the unique_ptr
        // moves, never the Session.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                sessions_.push_back(std::make_unique<Session>());
                Session* session = sessions_.back().get();
                session->client = s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, session] { Read(*session); });
            }
        });
    }

    // These public fields are what the tests inspect. They are shared by all sessions, so a later
    // session overwrites what an earlier one recorded.
    int port = 0;
    QByteArray greeting, user, password, connectRequest;
    bool authenticated = false;
    bool tunnelOpen = false;

private:
    // A session moves forward only: Greeting, Login, Request, Relay. A refused greeting or login
    // jumps to Closed, where further bytes are ignored.
    enum class Step { Greeting, Login, Request, Relay, Closed };
    struct Session {
        QTcpSocket* client = nullptr;
        std::unique_ptr<QTcpSocket> upstream;
        QByteArray buffer;
        Step step = Step::Greeting;
    };

    // Reads the byte as unsigned, so length fields above 127 do not turn negative.
    static std::uint8_t At(const QByteArray& b, int i) { return static_cast<std::uint8_t>(b[i]); }

    // Appends the new bytes, then calls Advance until it reports no progress. This handles several
    // messages that arrive in one read.
    void Read(Session& s) {
        s.buffer += s.client->readAll();
        bool progressed = true;
        while (progressed) progressed = Advance(s);
    }

    // Handles one whole message at the start of the buffer; false when more bytes are needed.
    bool Advance(Session& s) {
        // b refers to s.buffer itself, so the remove calls below shrink the buffer that the length
        // checks read.
        const QByteArray& b = s.buffer;
        switch (s.step) {
            case Step::Greeting: {
                // A greeting is version, method count and that many method bytes. For "05 02 00
                // 02" the count is 2, so it takes 2 + 2 = 4 bytes.
                if (b.size() < 2 || b.size() < 2 + At(b, 1)) return false;
                greeting = b.left(2 + At(b, 1));
                // In RFC 1928, method 2 is user name and password. Without it the relay answers
                // 0xFF and stops, but does not disconnect.
                const bool offersPassword = greeting.mid(2).contains('\x02');
                s.client->write(offersPassword ? QByteArray("\x05\x02", 2) : "\x05\xff");
                s.buffer.remove(0, greeting.size());
                s.step = offersPassword ? Step::Login : Step::Closed;
                return offersPassword;
            }
            case Step::Login: {
                if (b.size() < 2) return false;
                // An RFC 1929 login is version, user length, user, password length, password. With
                // "relayuser" and "pa55-word" (9 bytes each) the total is 3 + 9 + 9 = 21 bytes.
                const int userLength = At(b, 1);
                if (b.size() < 3 + userLength) return false;
                const int passwordLength = At(b, 2 + userLength);
                const int total = 3 + userLength + passwordLength;
                if (b.size() < total) return false;
                user = b.mid(2, userLength);
                password = b.mid(3 + userLength, passwordLength);
                // Success needs sub-negotiation version 1 and both values equal to the ones given
                // to the constructor.
                authenticated = At(b, 0) == 1 && user == user_ && password == password_;
                s.client->write(authenticated ? QByteArray("\x01\x00", 2) : "\x01\x01");
                s.buffer.remove(0, total);
                s.step = authenticated ? Step::Request : Step::Closed;
                if (!authenticated) s.client->disconnectFromHost();
                return authenticated;
            }
            case Step::Request: {
                // A CONNECT request for IPv4 is 10 bytes: version, command, reserved, type 1, four
                // address bytes and a two-byte port. Any other type stays in the buffer and the
                // session stays in Request.
                if (b.size() < 10 || At(b, 3) != 1) return false;  // IPv4 requests only
                connectRequest = b.left(10);
                const QString host = QStringLiteral("%1.%2.%3.%4")
                                         .arg(At(b, 4))
                                         .arg(At(b, 5))
                                         .arg(At(b, 6))
                                         .arg(At(b, 7));
                // The port is big-endian: bytes 0x4E 0x20 give 78 × 256 + 32 = 20000.
                const quint16 target = static_cast<quint16>(At(b, 8) * 256 + At(b, 9));
                s.buffer.remove(0, 10);
                s.step = Step::Relay;
                Open(s, host, target);
                // Returns false because the success reply has to wait for the upstream connection.
                // Bytes the client sends early stay in s.buffer until then.
                return false;
            }
            case Step::Relay:
                // Client bytes go upstream only once it is connected. Bytes that arrive before
                // that are flushed by the connected handler in Open.
                if (s.upstream && s.upstream->state() == QAbstractSocket::ConnectedState &&
                    !s.buffer.isEmpty()) {
                    s.upstream->write(s.buffer);
                    s.buffer.clear();
                }
                return false;
            case Step::Closed:
                return false;
        }
        return false;
    }

    void Open(Session& s, const QString& host, quint16 target) {
        s.upstream = std::make_unique<QTcpSocket>();
        QTcpSocket* up = s.upstream.get();
        // Capturing s by reference is valid because the Session lives on the heap for as long as
        // the relay does.
        QObject::connect(up, &QTcpSocket::connected, [this, &s, up] {
            // Granted, bound to the relay's own address and port.
            QByteArray reply("\x05\x00\x00\x01\x7f\x00\x00\x01", 8);
            // BND.PORT is the relay's own port in network order; port 20001 gives bytes 0x4E 0x21.
            reply.append(static_cast<char>(port / 256)).append(static_cast<char>(port % 256));
            s.client->write(reply);
            tunnelOpen = true;
            // std::exchange writes the buffered bytes and leaves the buffer empty in one step, so
            // nothing is sent twice.
            if (!s.buffer.isEmpty()) up->write(std::exchange(s.buffer, {}));
        });
        // Server-to-client traffic is passed through unchanged and unparsed.
        QObject::connect(up, &QTcpSocket::readyRead, [&s, up] { s.client->write(up->readAll()); });
        up->connectToHost(host, target);
    }

    QByteArray user_, password_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Session>> sessions_;
};

// Fills a $-separated launch line: the game server's port goes in %1, and the relay's port, user,
// password, lobby title and caption go in %2 to %6.
QString ProxyLaunchLine(const Harness& h, int relayPort, const QString& user,
                        const QString& password, const QString& caption) {
    return QStringLiteral("alice$s3cret$127.0.0.1$%1$东厅8号桌$5$127.0.0.1$%2$%3$%4$1$%5$%6$")
        .arg(h.port)
        .arg(relayPort)
        .arg(user, password, QString::fromUtf8(Harness::kLobbyTitle), caption);
}

TEST(ProxyE2E, LogsInThroughASocks5RelayWithUserNameAndPassword) {
    Harness h;
    ASSERT_NE(h.port, 0);
    Socks5Relay relay("relayuser", "pa55-word");
    ASSERT_NE(relay.port, 0);
    ClientProcess client;
    h.StartClient(ProxyLaunchLine(h, relay.port, "relayuser", "pa55-word", "kst-proxy"),
                  client.process);

    // The relay's connection to our game server carries the client's login frame.
    QTcpSocket* peer = h.AcceptClient(20000);
    ASSERT_NE(peer, nullptr) << "no tunnel reached the game server";
    // The client offers two methods, 0 (no authentication) and 2 (user name and password), after
    // version 5.
    EXPECT_EQ(relay.greeting.toHex(' '), "05 02 00 02");
    EXPECT_EQ(relay.user, "relayuser");
    EXPECT_EQ(relay.password, "pa55-word");
    EXPECT_TRUE(relay.authenticated);
    const QByteArray expectedRequest = QByteArray("\x05\x01\x00\x01\x7f\x00\x00\x01", 8) +
                                       static_cast<char>(h.port / 256) +
                                       static_cast<char>(h.port % 256);
    EXPECT_EQ(relay.connectRequest.toHex(' '), expectedRequest.toHex(' '));

    const auto login = h.ReadFrame(peer, 10000);
    ASSERT_TRUE(login.has_value()) << "no login frame through the tunnel";
    // The expected frame is Command(18) with the account at byte 16 and the credential at byte 32.
    // Every other byte is as Command builds it.
    net::Packet expected = net::Packet::Command(18);
    const QByteArray account = "alice", credential = "s3cret";
    std::copy(account.begin(), account.end(), expected.bytes.begin() + 16);
    std::copy(credential.begin(), credential.end(), expected.bytes.begin() + 32);
    EXPECT_EQ(*login, expected);
    ASSERT_TRUE(WaitFor([&] { return h.Posted(771); }, 5000));

    // The server's answer goes back through the tunnel; keep-alives follow as usual.
    net::Packet answer = net::Packet::Command(18);
    answer[11] = 10;
    answer[15] = 1;
    h.SendFrame(peer, answer);
    const auto keepAlive = h.ReadFrame(peer, 8000);
    ASSERT_TRUE(keepAlive.has_value()) << "no keep-alive through the tunnel";
    // A frame with code 24 coming back shows traffic still flows through the tunnel after the
    // server's answer.
    EXPECT_EQ(keepAlive->code(), 24);
    EXPECT_EQ(client.process.state(), QProcess::Running);
    EXPECT_TRUE(h.DialogLog().empty());
}

TEST(ProxyE2E, AWrongPasswordIsRefusedWithItsMessage) {
    Harness h;
    ASSERT_NE(h.port, 0);
    Socks5Relay relay("relayuser", "pa55-word");
    ASSERT_NE(relay.port, 0);
    ClientProcess client;
    h.StartClient(ProxyLaunchLine(h, relay.port, "relayuser", "wrong", "kst-proxy-2"),
                  client.process);

    // The relay answers the wrong password with status 1 and disconnects. The client has to turn
    // that into a dialog, which is awaited here.
    ASSERT_TRUE(WaitFor([&] { return !h.DialogLog().empty(); }, 20000)) << "no message";
    const auto dialogs = h.DialogLog();
    EXPECT_EQ(dialogs.back()["text"].toString(), QString::fromUtf8("代理服务器用户验证失败！"));
    EXPECT_EQ(dialogs.back()["title"].toString(), QString()) << "the refusal has no title";
    EXPECT_EQ(relay.password, "wrong");
    // Open never ran, because the session went straight to Closed after the failed login.
    EXPECT_FALSE(relay.tunnelOpen);
    // With no tunnel, nothing should connect to the harness within a second.
    EXPECT_EQ(h.AcceptClient(1000), nullptr) << "nothing reaches the game server";
    EXPECT_EQ(client.process.state(), QProcess::Running) << "the client waits for the lobby";
}

}  // namespace
}  // namespace kestra::e2e
