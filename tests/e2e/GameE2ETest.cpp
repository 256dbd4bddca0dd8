// The real client, offscreen and in automatic mode, plays a whole game against the real
// reference server and three bots: it sends keep-alives until the first hand, stakes in every
// hand when its countdown runs out, and continues after the settlement. The server's frame log
// shows all of it, in order.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include "Harness.h"
#include "ServerLog.h"
#include "ServerProcess.h"

namespace kestra::e2e {
namespace {

TEST(GameE2E, TheClientPlaysAWholeGameByItself) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    Harness h;
    const QString accounts = h.WriteAliceAccount();
    ASSERT_FALSE(accounts.isEmpty());

    // Alice sits at seat 0; the bot at seat 1 banks, so she stakes in both hands. The server
    // waits a minute for her answers, so every answer in the log is her client's own, and the
    // first hand starts after her first keep-alive.
    const QString log = h.dir.filePath("frames.log");
    ServerProcess server;
    ASSERT_TRUE(server.Start({"--accounts",
                              accounts,
                              "--deal-key",
                              "7",
                              "--first-bank-seat",
                              "1",
                              "--hands-per-game",
                              "2",
                              "--ready-wait",
                              "7000",
                              "--start-delay",
                              "0",
                              "--hand-pause",
                              "500",
                              "--bot-delay",
                              "0",
                              "--stake-wait",
                              "60000",
                              "--decision-wait",
                              "60000",
                              "--continue-wait",
                              "60000",
                              "--log",
                              log}));

    ClientProcess client;
    h.SetScreen(1280, 1024);
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-game", server.port), client.process);

    // A picture of the first hand once her stake has been reported: the dealt tiles, the
    // pool's coins and the stakes.
    ASSERT_TRUE(WaitFor([&] { return IndexOf(ServerFrames(log), "-> 2 stake-report seat=1") >= 0; },
                        60000));
    WaitFor([] { return false; }, 1500);
    EXPECT_TRUE(h.DumpScene(client.process).has_value());
    EXPECT_TRUE(h.SaveTablePicture("game-staked.png"));

    // A game of two hands: about 25 s a hand (10 s of staking, the show-down's pauses), then
    // 15 s before the client continues.
    const bool continued = WaitFor(
        [&] {
            const QStringList frames = ServerFrames(log);
            const int settled = IndexOf(frames, "-> 9 settlement");
            return settled >= 0 && IndexOf(frames, "<- 16 continue", settled) >= 0;
        },
        150000);
    const QStringList frames = ServerFrames(log);
    ASSERT_TRUE(continued) << frames.join('\n').toStdString();

    // Keep-alives flow from the login answer until the first hand.
    const int firstHand = IndexOf(frames, "-> 1 hand-start");
    ASSERT_GE(firstHand, 0);
    const int keepAlive = IndexOf(frames, "<- 24 keep-alive seat=1");
    EXPECT_GE(keepAlive, 0);
    EXPECT_LT(keepAlive, firstHand);
    EXPECT_LT(IndexOf(frames, "-> 18 login-answer result=1"), keepAlive);
    EXPECT_EQ(IndexOf(frames, "<- 24 keep-alive", firstHand), -1);

    // In each hand: staking opens with her limit, she stakes one unit when her countdown runs
    // out, the server reports it, then the result.
    int at = firstHand;
    for (int hand = 0; hand < 2; ++hand) {
        SCOPED_TRACE(hand);
        const int opens = IndexOf(frames, "-> 2 staking-opens", at);
        ASSERT_GE(opens, 0);
        EXPECT_TRUE(frames[opens].contains(QRegularExpression(R"([=,]1:[1-9])")))
            << frames[opens].toStdString();
        const int stake = IndexOf(frames, "<- 2 stake seat=1 kind=2 amount=1", opens);
        const int result = IndexOf(frames, "-> 3 hand-result", opens);
        ASSERT_GE(stake, 0);
        ASSERT_GE(result, 0);
        EXPECT_LT(stake, result);
        EXPECT_GE(IndexOf(frames, "-> 2 stake-report seat=1 amount=1", stake), 0);
        at = result;
    }

    // After the settlement she continues.
    const int settled = IndexOf(frames, "-> 9 settlement", at);
    ASSERT_GE(settled, 0);
    EXPECT_GE(IndexOf(frames, "<- 16 continue seat=1 flag=1", settled), 0);

    // The table after the game: the score board is up with her result.
    const std::optional<QJsonObject> scene = h.DumpScene(client.process);
    ASSERT_TRUE(scene.has_value()) << "no scene dump";
    const QJsonObject score = (*scene)["windows"].toObject()["Score"].toObject();
    EXPECT_TRUE(score["visible"].toBool());
    const QJsonArray lines = score["controls"].toObject()["State[0]"].toObject()["lines"].toArray();
    EXPECT_GE(lines.size(), 3);
    EXPECT_TRUE(h.SaveTablePicture("game-settled.png"));

    // The settled game is saved in the round history, in the client's own folder of the user's
    // state folder; the folder goes with the client.
    const QString own = h.ClientStateFolder(client.process);
    QFile history(own + "/info.mw");
    ASSERT_TRUE(history.open(QIODevice::ReadOnly)) << own.toStdString();
    EXPECT_TRUE(history.readAll().startsWith("[juNum:1]\r\ncount( 0 )="));
    h.CloseLobby();
    ASSERT_TRUE(client.process.waitForFinished(20000));
    EXPECT_EQ(client.process.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(own));
}

}  // namespace
}  // namespace kestra::e2e
