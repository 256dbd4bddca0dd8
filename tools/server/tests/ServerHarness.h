#pragma once
// In-process server and scripted TCP clients for the end-to-end tests. Everything runs on the
// test's thread: waiting means running the event loop until a condition holds (with a
// generous safety limit so that a broken server fails the test instead of hanging it).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "Accounts.h"
#include "FrameLog.h"
#include "Frames.h"
#include "QtScheduler.h"
#include "Server.h"

namespace kestra::server::testing {

inline void EnsureApp() {
    static int argc = 1;
    static char name[] = "server_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Runs the event loop until done() holds; false if it never does.
inline bool WaitUntil(const std::function<bool()>& done, int safetyMs = 30000) {
    QDeadlineTimer deadline(safetyMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A loopback port in the range the client accepts (below 32768), free at the time of asking.
inline quint16 FreePort() {
    static quint16 next = static_cast<quint16>(20000 + QCoreApplication::applicationPid() % 5000);
    for (int tries = 0; tries < 2000; ++tries) {
        const quint16 port = next;
        next = static_cast<quint16>(next >= 32000 ? 20000 : next + 1);
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port)) return port;
    }
    return 0;
}

inline net::Packet LoginFrame(std::uint8_t code, const QByteArray& account,
                              const QByteArray& credential, std::uint16_t token = 0) {
    net::Packet p = net::Packet::Command(code);
    for (qsizetype i = 0; i < account.size() && i < 16; ++i)
        p[16 + i] = static_cast<std::uint8_t>(account[i]);
    for (qsizetype i = 0; i < credential.size() && i < 200; ++i)
        p[32 + i] = static_cast<std::uint8_t>(credential[i]);
    frames::StampToken(p, token);
    return p;
}

class TestClient {
public:
    explicit TestClient(quint16 port) {
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            buffer_ += socket_.readAll();
            while (buffer_.size() >= static_cast<qsizetype>(net::kFrameSize)) {
                net::Packet p;
                std::copy_n(reinterpret_cast<const std::uint8_t*>(buffer_.constData()),
                            net::kFrameSize, p.bytes.begin());
                buffer_.remove(0, static_cast<qsizetype>(net::kFrameSize));
                frames.push_back(p);
                if (onFrame) onFrame(p);
            }
        });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed = true; });
        socket_.connectToHost(QHostAddress::LocalHost, port);
        connected =
            WaitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState; });
    }

    void Send(const net::Packet& p) {
        SendRaw(QByteArray(reinterpret_cast<const char*>(p.data()), net::kFrameSize));
    }
    void SendRaw(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }
    bool WaitClosed() {
        return WaitUntil([this] { return closed; });
    }
    bool WaitFrames(std::size_t count) {
        return WaitUntil([&] { return frames.size() >= count || closed; }) &&
               frames.size() >= count;
    }
    // Waits for the next frame with this code after the first `from` frames; its index or -1.
    int WaitCode(std::uint8_t code, std::size_t from = 0) {
        int found = -1;
        WaitUntil([&] {
            for (std::size_t i = from; i < frames.size() && found < 0; ++i)
                if (frames[i].code() == code) found = static_cast<int>(i);
            return found >= 0 || closed;
        });
        return found;
    }
    std::vector<std::uint8_t> Codes() const {
        std::vector<std::uint8_t> out;
        for (const auto& p : frames) out.push_back(p.code());
        return out;
    }

    std::vector<net::Packet> frames;
    std::function<void(const net::Packet&)> onFrame;
    bool connected = false;
    bool closed = false;

private:
    QTcpSocket socket_;
    QByteArray buffer_;
};

// Answers like a client in automatic mode: stakes two units when staking opens and it is not
// the banker, keeps the bank when a decision may be asked, continues after a settlement.
// A reconnected client, which sees no player information, is told its seat.
inline void PlayAutomatically(TestClient& client, std::uint8_t knownSeat = 0) {
    struct State {
        std::uint8_t mySeat = 0;
        std::uint8_t banker = 0;
        int hand = 0;
    };
    auto state = std::make_shared<State>();
    state->mySeat = knownSeat;
    client.onFrame = [&client, state](const net::Packet& p) {
        State& s = *state;
        if (p.code() == 20 && s.mySeat == 0) s.mySeat = p[6] & 15;
        if (p.code() == 1) {
            s.banker = p[6] & 15;
            s.hand = p[28] + 1;
        }
        if (p.code() == 2 && p[8] == 1 && s.banker != s.mySeat) {
            net::Packet stake = net::Packet::FromSeat(2, s.mySeat);
            stake[8] = 2;
            stake.PutBigEndian(12, 4, 2);
            client.Send(stake);
        }
        if (p.code() == 3 && s.banker == s.mySeat && s.hand >= 2 && s.hand < 4) {
            net::Packet keep = net::Packet::FromSeat(4, s.mySeat);
            keep[8] = 2;
            keep[9] = 2;
            client.Send(keep);
        }
        if (p.code() == 9) {
            net::Packet next = net::Packet::FromSeat(16, s.mySeat);
            next[15] = 1;
            client.Send(next);
        }
    };
}

// A server listening on a free port, with short waits and a fixed deal key.
struct ServerUnderTest {
    ServerUnderTest() {
        EnsureApp();
        options.port = FreePort();
        options.table.handsPerGame = 8;  // two shuffles: seat 0 banks, then stakes
        options.table.dealKey = 7;
        // Scripted clients answer at once; these waits only cover a player who is away.
        options.table.stakeWaitMs = 500;
        options.table.decisionWaitMs = 500;
        options.table.continueWaitMs = 500;
        options.table.handPauseMs = 0;
        options.table.startDelayMs = 0;
        options.table.botDelayMs = 0;
        options.table.minimumCoins = 10000;
    }
    void Start() {
        Accounts accounts =
            Accounts::Parse("alice pa55\nbob b0b 50000 0 w2\n", options.startingCoins, nullptr);
        server = std::make_unique<Server>(options, std::move(accounts), scheduler, log);
        QString error;
        listening = server->Listen(&error);
    }
    // Logs in; with automatic set the client answers every decision as an automatic client.
    std::unique_ptr<TestClient> LoggedIn(const QByteArray& account, const QByteArray& credential,
                                         bool automatic = true) {
        auto client = std::make_unique<TestClient>(options.port);
        if (automatic) PlayAutomatically(*client);
        client->Send(LoginFrame(18, account, credential));
        client->WaitFrames(5);
        return client;
    }

    ServerOptions options;
    QStringList logLines;
    FrameLog log{[this](const QString& line) { logLines << line; }};
    QtScheduler scheduler;
    std::unique_ptr<Server> server;
    bool listening = false;
};

}  // namespace kestra::server::testing
