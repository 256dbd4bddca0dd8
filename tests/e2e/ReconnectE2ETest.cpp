// The real client, offscreen and in automatic mode, against the real reference server: the
// server drops its connection in the middle of the first hand, the client comes back by itself
// with the reconnect login, the server takes it back, and the client stakes in the next hand.

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "Harness.h"
#include "ServerLog.h"
#include "ServerProcess.h"

namespace kestra::e2e {
namespace {

// One drop: the server's first game banks at `bankSeat`; once the server has sent `dropAfter`
// and `pauseMs` have passed, it drops alice's connection. The client must come back by itself
// with a reconnect login carrying a token, be taken back, and play the next hand (with a
// second drop, after coming back twice).
struct DropCase {
    const char* bankSeat;
    const char* dropAfter;
    int pauseMs;
    bool aliceStakes;  // she is not the banker: her own stake is in the next hand
    const char* picture;
    // When above 0: the connection she came back on is dropped again this long after the
    // server's answer, and she must come back once more.
    int secondDropMs = 0;
    const char* handPause = "500";
};

// The first line of the server's log that holds every one of the texts; -1 when none does.
int LineWith(const QString& logPath, const QStringList& texts) {
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (std::all_of(texts.begin(), texts.end(),
                        [&](const QString& t) { return lines[i].contains(t); }))
            return i;
    return -1;
}

// Asks the server to drop alice's connection; true when it did.
bool Drop(ServerProcess& server) {
    server.process.write("drop alice\n");
    QByteArray answer;
    const bool answered = WaitFor(
        [&] {
            answer += server.process.readAllStandardOutput();
            return answer.contains('\n');
        },
        5000);
    EXPECT_TRUE(answered && answer.startsWith("ok dropped")) << answer.toStdString();
    return answered && answer.startsWith("ok dropped");
}

void DropAndComeBack(const DropCase& c) {
    Harness h;
    const QString accounts = h.WriteAliceAccount();
    ASSERT_FALSE(accounts.isEmpty());

    // The server waits a minute for her, so every answer of hers in the log is her client's own.
    const QString log = h.dir.filePath("frames.log");
    ServerProcess server;
    ASSERT_TRUE(server.Start({"--accounts",
                              accounts,
                              "--deal-key",
                              "7",
                              "--first-bank-seat",
                              c.bankSeat,
                              "--hands-per-game",
                              "2",
                              "--ready-wait",
                              "3000",
                              "--start-delay",
                              "0",
                              "--hand-pause",
                              c.handPause,
                              "--bot-delay",
                              "0",
                              "--stake-wait",
                              "60000",
                              "--decision-wait",
                              "60000",
                              "--continue-wait",
                              "60000",
                              "--control-stdin",
                              "--log",
                              log}));

    ClientProcess client;
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-reconnect", server.port), client.process);

    ASSERT_TRUE(WaitFor([&] { return IndexOf(ServerFrames(log), c.dropAfter) >= 0; }, 30000))
        << ServerFrames(log).join('\n').toStdString();
    WaitFor([] { return false; }, c.pauseMs);
    int beforeDrop = static_cast<int>(ServerFrames(log).size());
    ASSERT_TRUE(Drop(server));
    if (c.secondDropMs > 0) {
        const auto answered = [&] {
            return IndexOf(ServerFrames(log), "-> 29 reconnect-answer result=1", beforeDrop) >= 0;
        };
        ASSERT_TRUE(WaitFor(answered, 30000)) << ServerFrames(log).join('\n').toStdString();
        WaitFor([] { return false; }, c.secondDropMs);
        const QStringList first = ServerFrames(log);
        const int firstLogin = IndexOf(first, "<- 28 reconnect-login account=alice", beforeDrop);
        beforeDrop = static_cast<int>(first.size());
        ASSERT_TRUE(Drop(server));
        // Nothing but the answer reached her on that connection: she comes back with the token
        // of a frame of the first one (processed before or after her first return).
        const auto secondLogin = [&] {
            return IndexOf(ServerFrames(log), "<- 28 reconnect-login account=alice", beforeDrop);
        };
        ASSERT_TRUE(WaitFor([&] { return secondLogin() >= 0; }, 30000));
        const QString token = ServerFrames(log)[secondLogin()].section(QStringLiteral("token="), 1);
        const int stamped = LineWith(log, {" -> ", "/alice [" + token + "] "});
        ASSERT_GE(stamped, 0) << token.toStdString();
        EXPECT_LT(stamped, LineWith(log, {" -> ", " 29 reconnect-answer result=1"}))
            << first[firstLogin].toStdString() << " then token " << token.toStdString();
    }

    // The client connects again and sends the reconnect login; the server accepts it. Then the
    // next hand starts (and she stakes in it when she does not bank).
    const auto playedOn = [&] {
        const QStringList frames = ServerFrames(log);
        const int accepted = IndexOf(frames, "-> 29 reconnect-answer result=1", beforeDrop);
        const int next = IndexOf(frames, "-> 1 hand-start", accepted);
        if (accepted < 0 || next < 0) return false;
        return !c.aliceStakes || IndexOf(frames, "-> 2 stake-report seat=1 amount=1", next) >= 0;
    };
    const bool cameBack = WaitFor(playedOn, 60000);
    const QStringList frames = ServerFrames(log);
    ASSERT_TRUE(cameBack) << frames.join('\n').toStdString();

    const int relogin = IndexOf(frames, "<- 28 reconnect-login account=alice", beforeDrop);
    ASSERT_GE(relogin, 0);
    // The token it carries back is one the server stamped, never the zero of a fresh login.
    EXPECT_FALSE(frames[relogin].endsWith(" token=0")) << frames[relogin].toStdString();
    const int accepted = IndexOf(frames, "-> 29 reconnect-answer", relogin);
    ASSERT_GE(accepted, 0);
    EXPECT_TRUE(frames[accepted].endsWith("result=1")) << frames[accepted].toStdString();
    // One login at the start; from then on only reconnect logins.
    EXPECT_EQ(IndexOf(frames, "<- 18 login", IndexOf(frames, "<- 18 login") + 1), -1);

    if (c.aliceStakes) {
        const int next = IndexOf(frames, "-> 1 hand-start", accepted);
        ASSERT_GE(next, 0);
        const int stake = IndexOf(frames, "<- 2 stake seat=1 kind=2 amount=1", next);
        ASSERT_GE(stake, 0);
        EXPECT_LT(stake, IndexOf(frames, "-> 2 stake-report seat=1 amount=1", next));
    }

    // The client is still at the table, not back in the lobby.
    EXPECT_EQ(client.process.state(), QProcess::Running);
    EXPECT_TRUE(h.DumpScene(client.process).has_value());
    EXPECT_TRUE(h.SaveTablePicture(c.picture));
}

TEST(ReconnectE2E, TheClientComesBackAfterADroppedConnectionAndPlaysOn) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    // Alice sits at seat 0 and the bot at seat 1 banks; the drop comes while her countdown runs.
    DropAndComeBack({"1", "-> 2 staking-opens", 2000, true, "reconnected.png"});
}

// Alice banks, and the drop comes while her show-down holds the table for seconds (the client
// takes the frames before it one per tick, so the drop waits two seconds for them).
TEST(ReconnectE2E, TheBankerComesBackAfterADropDuringTheShowDown) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    DropAndComeBack({"0", "-> 3 hand-result", 2000, false, "reconnected-banker.png"});
}

// Between hands (the next one starts after a long pause) the connection she came back on
// drops 1.5 s after the server's answer, before any other frame reached her.
TEST(ReconnectE2E, TheClientComesBackAfterASecondDropSoonAfterTheAnswer) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    DropAndComeBack({"1", "-> 3 hand-result", 2000, true, "reconnected-twice.png", 1500, "30000"});
}

}  // namespace
}  // namespace kestra::e2e
