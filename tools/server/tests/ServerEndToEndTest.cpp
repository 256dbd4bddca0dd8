// The server over real loopback connections, driven by scripted clients.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "DealRandom.h"
#include "ServerHarness.h"
#include "net/PacketReader.h"

namespace kestra::server {
namespace {

using net::Packet;
using net::ReadBigEndian;
using net::ReadLittleEndian;
using testing::LoginFrame;
using testing::ServerUnderTest;
using testing::TestClient;
using testing::WaitUntil;

// Code 16 with byte 15 set to 1 marks the sender ready; the player at seat 0 sends it with 1.
Packet ReadyFrame(std::uint8_t seat) {
    Packet p = Packet::FromSeat(16, seat);
    p[15] = 1;
    return p;
}

class ServerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Start();
        ASSERT_TRUE(harness.listening);
    }
    // The live table of the harness's server, read directly for coins, phase and counters.
    Table& table() { return harness.server->table(); }

    ServerUnderTest harness;
};

TEST_F(ServerEndToEnd, AClientPlaysAWholeGame) {
    // The coins that sat down at the four seats; only the house take may leave the table.
    const Coins total = 400000;
    auto alice = harness.LoggedIn("alice", "pa55");
    ASSERT_GE(alice->frames.size(), 5u);
    EXPECT_EQ(alice->frames[0][3], 18);
    EXPECT_EQ(alice->frames[0][15], 1);
    // The login answer carries the harness's automatic-play threshold in byte 9 and its turn
    // length in byte 11.
    EXPECT_EQ(alice->frames[0][9], harness.options.autoPlayThreshold);
    EXPECT_EQ(alice->frames[0][11], harness.options.turnLength);
    // One information frame per seat, with byte 226 as a seat mask: i from 1 to 4 gives 1, 2, 4
    // and 8.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(alice->frames[i][3], 20);
        EXPECT_EQ(alice->frames[i][6], 1);
        EXPECT_EQ(alice->frames[i][226], 1 << (i - 1));
    }
    alice->Send(ReadyFrame(1));
    // A whole game runs after the ready mark; code 9 is its settlement.
    const int settlement = alice->WaitCode(9);
    ASSERT_GE(settlement, 0);

    // 18, four 20s, alice's 23, then eight hands of 1, 2 (staking opens), 2 (stakes)... 3.
    const auto codes = alice->Codes();
    EXPECT_EQ(codes[5], 23);
    EXPECT_EQ(codes[6], 1);
    EXPECT_EQ(codes[7], 2);
    EXPECT_EQ(alice->frames[7][8], 1);
    // Eight hands, each ending in a code 3 result; between the ready mark and the settlement only
    // codes 1 to 4 appear.
    EXPECT_EQ(std::count(codes.begin(), codes.begin() + settlement, 3), 8);
    for (int i = 6; i < settlement; ++i)
        EXPECT_TRUE(codes[i] == 1 || codes[i] == 2 || codes[i] == 3 || codes[i] == 4) << i;

    // Alice banked the first shuffle and staked two units in each hand of the second.
    int ownStakes = 0;
    for (int i = 6; i < settlement; ++i) {
        const Packet& f = alice->frames[i];
        // The hand starts seen at indices 6 and 7 belong to the first shuffle, so they name seat
        // mask 1 as banker.
        if (f.code() == 1 && i < 8) {
            EXPECT_EQ(f[6], 1);
        }
        // Phase-2 stake reports from seat mask 1 each carry 2 units in the big-endian field at
        // byte 12; four hands give four reports.
        if (f.code() == 2 && f[8] == 2 && f[6] == 1) {
            EXPECT_EQ(ReadBigEndian(f, 12, 4), 2);
            ++ownStakes;
        }
    }
    EXPECT_EQ(ownStakes, 4);

    // What was won is what was lost: only the cut leaves the table.
    const Packet& end = alice->frames[settlement];
    // Settlement entries are 30 bytes from byte 16. Outcome 1 at b+22 is a win and 2 a loss. Each
    // winner's gross minus net is the 3 percent cut, in integer division: for example, 1000 gross
    // leaves 970 net.
    Coins signedGross = 0, cuts = 0;
    for (int i = 0; i < 4; ++i) {
        const int b = 16 + 30 * i;
        const auto gross = static_cast<Coins>(ReadLittleEndian(end, b + 5, 8));
        const auto net = static_cast<Coins>(ReadLittleEndian(end, b + 13, 8));
        if (end[b + 22] == 1) {
            signedGross += gross;
            cuts += gross - net;
            EXPECT_EQ(gross - net, gross * 3 / 100);
        }
        if (end[b + 22] == 2) signedGross -= gross;
    }
    // Winners' gross equals losers' gross, so the table's coins plus the house take still make the
    // starting total.
    EXPECT_EQ(signedGross, 0);
    EXPECT_EQ(table().houseTake(), cuts);
    EXPECT_EQ(table().CoinsAtTable() + table().houseTake(), total);

    // The automatic client continues: its ready mark comes back and the next game starts.
    ASSERT_GE(alice->WaitCode(1, settlement), 0);
    bool sawOwnMark = false;
    for (std::size_t i = settlement; i < alice->frames.size(); ++i)
        sawOwnMark = sawOwnMark || (alice->frames[i].code() == 23 &&
                                    net::ReadBytePerChar(alice->frames[i], 16, 16) == "alice");
    EXPECT_TRUE(sawOwnMark);
    EXPECT_EQ(table().gamesPlayed(), 1);
}

TEST_F(ServerEndToEnd, TwoHumansSeeEachOtherAndChat) {
    auto alice = harness.LoggedIn("alice", "pa55");
    auto bob = harness.LoggedIn("bob", "b0b");
    ASSERT_GE(bob->frames.size(), 5u);
    // Bob is the second human and sits at seat 1, which is mask 2 in byte 6 of his first
    // information frame.
    EXPECT_EQ(bob->frames[1][6], 2) << "bob sits at seat 1";
    ASSERT_GE(alice->WaitCode(20, 5), 0);
    // The bot that held seat 1 leaves with code 21 before bob's information frame (code 20)
    // reaches alice.
    EXPECT_EQ(alice->Codes()[5], 21) << "the bot makes room for bob";

    // Bob claims mask 2; the relay reaches alice with byte 6 still 2, and bob gets his own line
    // back too.
    Packet chat = Packet::FromSeat(19, 2);
    chat[16] = 'y';
    chat[17] = 'o';
    bob->Send(chat);
    const int got = alice->WaitCode(19);
    ASSERT_GE(got, 0);
    EXPECT_EQ(alice->frames[got][6], 2);
    EXPECT_GE(bob->WaitCode(19), 0) << "the sender sees his own line";
}

TEST_F(ServerEndToEnd, AWrongLoginIsAnsweredAndClosed) {
    // A wrong credential, an unknown account and an extended credential each get one code 18
    // answer with result 3, and the server then closes the connection.
    const QByteArray wrong[][2] = {{"alice", "nope"}, {"mallory", "pa55"}, {"alice", "pa55x"}};
    for (const auto& w : wrong) {
        TestClient client(harness.options.port);
        ASSERT_TRUE(client.connected);
        client.Send(LoginFrame(18, w[0], w[1]));
        ASSERT_TRUE(client.WaitClosed()) << w[0].constData();
        ASSERT_EQ(client.frames.size(), 1u);
        EXPECT_EQ(client.frames[0][3], 18);
        EXPECT_EQ(client.frames[0][15], 3);
    }
    // The credentials sent must not appear in any log line.
    for (const QString& line : harness.logLines) {
        EXPECT_FALSE(line.contains("nope")) << line.toStdString();
        EXPECT_FALSE(line.contains("pa55x")) << line.toStdString();
    }
    // No login succeeded, so the table stays empty.
    EXPECT_EQ(table().phase(), Phase::Empty);
}

TEST_F(ServerEndToEnd, GarbageClosesTheConnectionAndTheServerCarriesOn) {
    // A fixed seed gives the same noise on every run.
    DealRandom random(3);
    QByteArray noise(5000, 0);
    for (char& c : noise) c = static_cast<char>(random.Below(256));
    // Code 77 is unknown; code 24 comes before any login; the login with byte 1 set breaks the
    // zero header; the account starting with 0xB0 is not printable.
    Packet unknown = Packet::Command(77);
    Packet keepAliveBeforeLogin = Packet::Command(24);
    Packet nonZeroHeader = LoginFrame(18, "alice", "pa55");
    nonZeroHeader[1] = 9;
    Packet binaryAccount = LoginFrame(18, "alice", "pa55");
    binaryAccount[16] = 0xB0;
    const QByteArray raw = [](const Packet& p) {
        return QByteArray(reinterpret_cast<const char*>(p.data()), net::kFrameSize);
    }(unknown);
    // 272 bytes is one whole frame, the size the incomplete-frame test splits into 200 and 72.
    const QByteArray cases[] = {
        QByteArray(272, '\xFF'),
        noise,
        raw,
        QByteArray(reinterpret_cast<const char*>(keepAliveBeforeLogin.data()), 272),
        QByteArray(reinterpret_cast<const char*>(nonZeroHeader.data()), 272),
        QByteArray(reinterpret_cast<const char*>(binaryAccount.data()), 272),
    };
    for (const QByteArray& bytes : cases) {
        TestClient client(harness.options.port);
        ASSERT_TRUE(client.connected);
        client.SendRaw(bytes);
        EXPECT_TRUE(client.WaitClosed());
        // Each of these is closed with no answer at all, before any login.
        EXPECT_TRUE(client.frames.empty());
    }

    // A seated player sending an unknown command, or a second login, is closed as well.
    for (const Packet& bad : {Packet::Command(200), LoginFrame(18, "alice", "pa55")}) {
        auto alice = harness.LoggedIn("alice", "pa55", false);
        ASSERT_EQ(alice->frames.size(), 5u);
        alice->Send(bad);
        EXPECT_TRUE(alice->WaitClosed());
    }
    // After two closed seated connections, alice can still log in and be accepted.
    auto alice = harness.LoggedIn("alice", "pa55", false);
    EXPECT_EQ(alice->frames[0][15], 1);
}

// Well-formed commands with random payloads, as a confused or hostile client would send them.
TEST_F(ServerEndToEnd, RandomPayloadsNeverBreakTheTable) {
    // A fixed seed; the codes are the stake, bank decision, ready or leave, chat and keep-alive
    // commands, so every frame reaches a handler.
    DealRandom random(11);
    const std::uint8_t codes[] = {2, 4, 16, 19, 24};
    auto alice = harness.LoggedIn("alice", "pa55", false);
    alice->Send(ReadyFrame(1));
    for (int i = 0; i < 3000; ++i) {
        // Every 25 frames the event loop runs so the server can act. A random code 16 may have
        // made alice leave, in which case she logs in again and marks herself ready.
        if (i % 25 == 0) {
            for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
            if (alice->closed) {  // a random leave frame
                alice = harness.LoggedIn("alice", "pa55", false);
                ASSERT_GE(alice->frames.size(), 1u);
                ASSERT_EQ(alice->frames[0][15], 1);
                alice->Send(ReadyFrame(1));
            }
        }
        Packet p;
        for (auto& b : p.bytes) b = static_cast<std::uint8_t>(random.Below(256));
        // The header stays zero, since a non-zero header closes the connection before the payload
        // is looked at.
        p[0] = p[1] = p[2] = 0;
        p[3] = codes[random.Below(5)];
        alice->Send(p);
    }
    Packet sentinel = Packet::Command(19);
    sentinel[16] = '!';
    alice->Send(sentinel);
    // The loop ends when the sentinel's relay arrives ('!' followed by a zero) or when the
    // connection closes.
    WaitUntil([&] {
        for (const Packet& f : alice->frames)
            if (f.code() == 19 && f[16] == '!' && f[17] == 0) return true;
        return alice->closed;
    });
    // Whatever was sent, no seat's coins and no pool may go negative, and the table must not fall
    // back to empty while alice stays connected.
    for (int s = 0; s < 4; ++s) EXPECT_GE(table().seat(s).profile.coins, 0);
    EXPECT_GE(table().poolUnits(), 0);
    EXPECT_TRUE(harness.server->table().phase() != Phase::Empty || alice->closed);
}

TEST_F(ServerEndToEnd, AnIncompleteFrameIsNeverActedOn) {
    auto alice = harness.LoggedIn("alice", "pa55", false);
    const Packet ready = ReadyFrame(1);
    // 200 of the 272 bytes arrive first: nothing may happen until the frame is complete.
    alice->SendRaw(QByteArray(reinterpret_cast<const char*>(ready.data()), 200));
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(table().seat(0).ready);
    EXPECT_EQ(alice->frames.size(), 5u);
    // The last 72 bytes complete the frame, and the ready mark (code 23) follows.
    alice->SendRaw(QByteArray(reinterpret_cast<const char*>(ready.data()) + 200, 72));
    EXPECT_GE(alice->WaitCode(23), 0);
}

TEST_F(ServerEndToEnd, AReconnectNeedsATokenFromTheLostConnection) {
    auto alice = harness.LoggedIn("alice", "pa55");
    alice->Send(ReadyFrame(1));
    ASSERT_GE(alice->WaitCode(2), 0);  // a hand is being played
    // Drop closes seat 0's connection from the server side; the seat keeps its player but is no
    // longer connected.
    ASSERT_TRUE(harness.server->Drop(0));
    ASSERT_TRUE(alice->WaitClosed());
    EXPECT_FALSE(table().seat(0).connected);
    ASSERT_GE(alice->frames.size(), 4u);
    // The client echoes the token of the last frame it processed, a few frames behind.
    const std::uint16_t older = frames::TokenOf(alice->frames[alice->frames.size() - 4]);
    const std::uint16_t stamped = frames::TokenOf(alice->frames[alice->frames.size() - 3]);
    const std::uint16_t lastSeen = frames::TokenOf(alice->frames.back());
    // Adding 0x8000 wraps modulo 65536, giving a token half the range away from any token alice
    // saw.
    const std::uint16_t madeUp = static_cast<std::uint16_t>(lastSeen + 0x8000);

    {
        TestClient forger(harness.options.port);
        // Code 28 is a reconnect, answered with code 29; result 0 in byte 15 refuses it and closes
        // the connection.
        forger.Send(LoginFrame(28, "alice", "pa55", madeUp));
        ASSERT_TRUE(forger.WaitClosed());
        ASSERT_EQ(forger.frames.size(), 1u);
        EXPECT_EQ(forger.frames[0][3], 29);
        EXPECT_EQ(forger.frames[0][15], 0);
    }
    {
        TestClient wrongCredential(harness.options.port);
        wrongCredential.Send(LoginFrame(28, "alice", "guess", stamped));
        ASSERT_TRUE(wrongCredential.WaitClosed());
        EXPECT_EQ(wrongCredential.frames.at(0)[15], 0);
    }
    {
        // RefuseNextReconnect makes the next otherwise valid return fail once; the same token is
        // accepted on the attempt after it.
        harness.server->RefuseNextReconnect();
        TestClient refused(harness.options.port);
        refused.Send(LoginFrame(28, "alice", "pa55", stamped));
        ASSERT_TRUE(refused.WaitClosed());
        EXPECT_EQ(refused.frames.at(0)[15], 0);
    }
    TestClient back(harness.options.port);
    testing::PlayAutomatically(back, 1);
    // Automatic play is set up before sending, so the client keeps answering once the seat is
    // back.
    back.Send(LoginFrame(28, "alice", "pa55", stamped));
    ASSERT_TRUE(back.WaitFrames(1));
    EXPECT_EQ(back.frames[0][3], 29);
    EXPECT_EQ(back.frames[0][15], 1);
    EXPECT_TRUE(table().seat(0).connected);
    // Play goes on over the new connection up to the settlement.
    EXPECT_GE(back.WaitCode(9), 0);
    EXPECT_FALSE(back.closed);

    // A token older than the one the client came back with does not open the seat again.
    ASSERT_TRUE(harness.server->Drop(0));
    ASSERT_TRUE(back.WaitClosed());
    TestClient replay(harness.options.port);
    replay.Send(LoginFrame(28, "alice", "pa55", older));
    ASSERT_TRUE(replay.WaitClosed());
    // older comes before stamped, the token the client last returned with, so it is refused.
    EXPECT_EQ(replay.frames.at(0)[15], 0);
}

// A connection can drop again before its client has processed any frame on it but the
// reconnect answer (which leaves the client's token as it was), and the client may still be
// working through frames of the connection before. The seat's tokens run across its
// connections: from the token its last accepted return carried onward, nothing older.
TEST_F(ServerEndToEnd, AReconnectAfterASecondDropTakesTheTokenOfAnEarlierConnection) {
    auto alice = harness.LoggedIn("alice", "pa55");
    alice->Send(ReadyFrame(1));
    ASSERT_GE(alice->WaitCode(2), 0);
    ASSERT_TRUE(harness.server->Drop(0));
    ASSERT_TRUE(alice->WaitClosed());
    ASSERT_GE(alice->frames.size(), 4u);
    const auto tokenAt = [&](std::size_t back) {
        return frames::TokenOf(alice->frames[alice->frames.size() - back]);
    };
    const std::uint16_t older = tokenAt(4);
    const std::uint16_t echoed = tokenAt(3);
    const std::uint16_t later = tokenAt(1);  // still queued at the client when it came back

    // Comes back with the token it holds; answered (29), dropped again at once.
    const auto returns = [&](std::uint16_t token) -> std::unique_ptr<TestClient> {
        // Automatic play is set up before sending; anything other than an accepted code 29 answer
        // yields nullptr.
        auto client = std::make_unique<TestClient>(harness.options.port);
        testing::PlayAutomatically(*client, 1);
        client->Send(LoginFrame(28, "alice", "pa55", token));
        if (!client->WaitFrames(1) || client->frames[0][15] != 1) return nullptr;
        return client;
    };
    const auto dropped = [&](TestClient& client) {
        return harness.server->Drop(0) && client.WaitClosed();
    };
    const auto refused = [&](std::uint16_t token) {
        TestClient client(harness.options.port);
        client.Send(LoginFrame(28, "alice", "pa55", token));
        // A refusal is a code 29 answer with 0 in byte 15, followed by the server closing the
        // connection.
        return client.WaitClosed() && !client.frames.empty() && client.frames[0][15] == 0;
    };

    auto first = returns(echoed);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(dropped(*first));
    // After returning with echoed, anything older than it is refused.
    EXPECT_TRUE(refused(older));
    // The token stamped on the code 29 answer itself is refused as well.
    EXPECT_TRUE(refused(frames::TokenOf(first->frames[0]))) << "the answer's token is never echoed";

    // The same echoed token works again because the client processed nothing on the first return
    // but the answer.
    auto second = returns(echoed);
    ASSERT_NE(second, nullptr) << "the same token again, after a second drop";
    ASSERT_TRUE(dropped(*second));

    // Held while away: the answer to the next return waits, and that connection drops too.
    ASSERT_TRUE(harness.server->Hold(0, true));
    {
        // While the seat is held, the seat shows connected but the code 29 answer never reaches
        // the client; it still has no frames after being dropped.
        TestClient held(harness.options.port);
        held.Send(LoginFrame(28, "alice", "pa55", echoed));
        ASSERT_TRUE(WaitUntil([&] { return table().seat(0).connected; }));
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(held.frames.empty()) << "the answer is held back";
        ASSERT_TRUE(dropped(held));
        EXPECT_TRUE(held.frames.empty());
    }

    // later is a frame of the first connection that the client may have processed meanwhile, so it
    // is accepted.
    auto third = returns(later);
    ASSERT_NE(third, nullptr) << "a later frame of the first connection, processed meanwhile";
    EXPECT_GE(third->WaitCode(9), 0);
    const std::uint16_t onThird = frames::TokenOf(third->frames.back());
    ASSERT_TRUE(dropped(*third));
    // Once the seat returned with later, echoed is older than that and is refused.
    EXPECT_TRUE(refused(echoed)) << "older than the token the client last came back with";

    // The newest token seen on the third connection opens the seat again.
    auto fourth = returns(onThird);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(table().seat(0).connected);
}

TEST_F(ServerEndToEnd, AReconnectReplacesAConnectionTheServerStillHolds) {
    // The client may notice a dead connection before the server does.
    auto alice = harness.LoggedIn("alice", "pa55", false);
    // Frame 2 is an information frame of the live connection; reconnecting with its token replaces
    // that connection, and the server closes the old one.
    const std::uint16_t token = frames::TokenOf(alice->frames[2]);
    TestClient second(harness.options.port);
    second.Send(LoginFrame(28, "alice", "pa55", token));
    ASSERT_TRUE(second.WaitFrames(1));
    EXPECT_EQ(second.frames[0][15], 1);
    EXPECT_TRUE(alice->WaitClosed());
    EXPECT_TRUE(table().seat(0).connected);

    // An account that holds no seat has nothing to return to.
    TestClient bob(harness.options.port);
    // bob holds no seat, so even a token the server stamped gives him a refusal.
    bob.Send(LoginFrame(28, "bob", "b0b", token));
    ASSERT_TRUE(bob.WaitClosed());
    EXPECT_EQ(bob.frames.at(0)[15], 0);
}

TEST_F(ServerEndToEnd, TheProcessListensLogsAndTakesControlCommands) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile accounts(dir.filePath("accounts.txt"));
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    // The account line has only an account and a credential, so every other field takes its
    // default.
    accounts.write("alice s3cr3t-word\n");
    accounts.close();
    const quint16 port = testing::FreePort();
    QProcess server;
    // The real server binary on a free port, with control lines read from its standard input and
    // frames logged to a file.
    server.start(KESTRA_SERVER_BINARY,
                 {"--port", QString::number(port), "--accounts", accounts.fileName(), "--log",
                  dir.filePath("frames.log"), "--control-stdin", "--deal-key", "11"});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return server.canReadLine(); }));
    // The first standard output line reports the listening address.
    EXPECT_TRUE(server.readLine().startsWith("listening on 127.0.0.1:"));

    TestClient alice(port);
    alice.Send(LoginFrame(18, "alice", "s3cr3t-word"));
    ASSERT_TRUE(alice.WaitFrames(5));
    EXPECT_EQ(alice.frames[0][15], 1);

    // Writes one control line and collects standard output until a whole answer line has arrived.
    const auto command = [&server](const char* line) {
        server.write(line);
        server.write("\n");
        QByteArray answer;
        WaitUntil([&] {
            answer += server.readAll();
            return answer.contains('\n');
        });
        return answer;
    };
    // One player logged in and not yet ready puts the table in the seating phase.
    EXPECT_TRUE(command("status").startsWith("ok phase=seating"));
    EXPECT_TRUE(command("bogus").startsWith("error"));
    EXPECT_TRUE(command("notice maintenance").startsWith("ok"));
    const int notice = alice.WaitCode(22);
    ASSERT_GE(notice, 0);
    EXPECT_EQ(net::ReadBytePerChar(alice.frames[notice], 16, 200), "maintenance");
    EXPECT_TRUE(command("quit").startsWith("ok"));
    // Quit ends the process by itself with exit code 0.
    ASSERT_TRUE(WaitUntil([&] { return server.state() == QProcess::NotRunning; }));
    EXPECT_EQ(server.exitCode(), 0);

    QFile log(dir.filePath("frames.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The log names the login but hides the credential, and no part of it appears anywhere in the
    // file.
    EXPECT_TRUE(text.contains("login account=alice credential=***"));
    EXPECT_TRUE(text.contains("exit-notice"));
    EXPECT_FALSE(text.contains("s3cr3t"));
}

TEST(ServerProcess, AfterTheGamesAskedForItPrintsASummaryAndEnds) {
    // No ServerUnderTest is used here, so EnsureApp is called before any client or wait.
    testing::EnsureApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile accounts(dir.filePath("accounts.txt"));
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    accounts.write("alice s3cr3t-word 150000\n");
    accounts.close();
    const quint16 port = testing::FreePort();
    QProcess server;
    // Two games of three hands with no ready, start, pause or bot delays; stake and continue waits
    // are 500 ms each so automatic play keeps up.
    server.start(KESTRA_SERVER_BINARY, {"--port",
                                        QString::number(port),
                                        "--accounts",
                                        accounts.fileName(),
                                        "--log",
                                        dir.filePath("frames.log"),
                                        "--deal-key",
                                        "23",
                                        "--games",
                                        "2",
                                        "--hands-per-game",
                                        "3",
                                        "--ready-wait",
                                        "0",
                                        "--start-delay",
                                        "0",
                                        "--hand-pause",
                                        "0",
                                        "--bot-delay",
                                        "0",
                                        "--stake-wait",
                                        "500",
                                        "--continue-wait",
                                        "500"});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return server.canReadLine(); }));
    EXPECT_TRUE(server.readLine().startsWith("listening on 127.0.0.1:"));

    TestClient alice(port);
    testing::PlayAutomatically(alice);
    alice.Send(LoginFrame(18, "alice", "s3cr3t-word"));
    // The process has to end on its own once the two games are done; up to 60 seconds are allowed.
    ASSERT_TRUE(WaitUntil([&] { return server.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);

    // Both settlements reached the player before the end.
    const int first = alice.WaitCode(9);
    ASSERT_GE(first, 0);
    const int second = alice.WaitCode(9, static_cast<std::size_t>(first) + 1);
    ASSERT_GT(second, first);
    const auto codes = alice.Codes();
    // Two games of three hands give six result frames.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 3), 6);

    const QStringList lines =
        QString::fromUtf8(server.readAllStandardOutput()).trimmed().split('\n');
    // After the listening line, standard output holds the totals line followed by one line per
    // seat.
    ASSERT_EQ(lines.size(), 5) << lines.join(" | ").toStdString();
    const QStringList head = lines[0].split(' ');
    ASSERT_EQ(head.size(), 3);
    EXPECT_EQ(head[0], "games=2");
    EXPECT_EQ(head[1], "hands=6");
    ASSERT_TRUE(head[2].startsWith("house="));
    // The house figure is kept as the start of a running sum that adds every seat's coins.
    Coins total = head[2].mid(6).toLongLong();
    EXPECT_GT(total, 0) << "somebody came out ahead and paid the cut";
    // Alice's coins are what she brought and what the two settlements told her.
    Coins aliceCoins = 150000;
    // The entry whose seat mask is 1 is alice's. A win adds the net at b+13 and a loss takes off
    // the gross at b+5: for example, a 1000 gross win adds 970.
    for (const int at : {first, second}) {
        const Packet& settlement = alice.frames.at(static_cast<std::size_t>(at));
        for (int i = 0; i < 4; ++i) {
            const int b = 16 + 30 * i;
            if (settlement[b] != 1) continue;
            const int outcome = settlement[b + 22];
            if (outcome == 1)
                aliceCoins += static_cast<Coins>(ReadLittleEndian(settlement, b + 13, 8));
            if (outcome == 2)
                aliceCoins -= static_cast<Coins>(ReadLittleEndian(settlement, b + 5, 8));
        }
    }
    EXPECT_EQ(lines[1], QStringLiteral("seat 0 alice coins=%1").arg(aliceCoins));
    for (int s = 0; s < 4; ++s) {
        const QStringList words = lines[s + 1].split(' ');
        ASSERT_EQ(words.size(), 4) << lines[s + 1].toStdString();
        EXPECT_EQ(words[0], "seat");
        EXPECT_EQ(words[1], QString::number(s));
        // Bots are named after their seat: bot1, bot2 and bot3.
        EXPECT_EQ(words[2], s == 0 ? QStringLiteral("alice") : QStringLiteral("bot%1").arg(s));
        ASSERT_TRUE(words[3].startsWith("coins="));
        total += words[3].mid(6).toLongLong();
    }
    // Only the house cut left the table: the coins add up to what sat down.
    EXPECT_EQ(total, 150000 + 3 * 100000);

    QFile log(dir.filePath("frames.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The log records each settled game; no third game is settled when --games is 2.
    EXPECT_TRUE(text.contains("game 2 settled"));
    EXPECT_FALSE(text.contains("game 3 settled"));
}

// With --progress each hand is printed as soon as it is paid, while the game goes on, and the
// line agrees with what the player's own result frame says; the summary still comes last.
TEST(ServerProcess, WithProgressEachHandIsPrintedAsItIsPlayed) {
    testing::EnsureApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile accounts(dir.filePath("accounts.txt"));
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    accounts.write("alice s3cr3t-word 150000\n");
    accounts.close();
    const quint16 port = testing::FreePort();
    QProcess server;
    // Two seconds between hands: the first line must show up long before the game is over.
    server.start(KESTRA_SERVER_BINARY, {"--port",     QString::number(port),
                                        "--accounts", accounts.fileName(),
                                        "--log",      dir.filePath("frames.log"),
                                        "--progress", "--deal-key",
                                        "23",         "--games",
                                        "1",          "--hands-per-game",
                                        "3",          "--first-bank-seat",
                                        "2",          "--ready-wait",
                                        "0",          "--start-delay",
                                        "0",          "--hand-pause",
                                        "2000",       "--bot-delay",
                                        "0",          "--stake-wait",
                                        "500",        "--continue-wait",
                                        "500"});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return server.canReadLine(); }));
    EXPECT_TRUE(server.readLine().startsWith("listening on 127.0.0.1:"));

    TestClient alice(port);
    testing::PlayAutomatically(alice);
    alice.Send(LoginFrame(18, "alice", "s3cr3t-word"));
    // The first line after listening must arrive while the process is still running, which shows
    // it was printed during play.
    ASSERT_TRUE(WaitUntil([&] { return server.canReadLine(); }, 60000));
    EXPECT_EQ(server.state(), QProcess::Running) << "the first hand was printed at the end";
    QStringList lines{QString::fromUtf8(server.readLine()).trimmed()};
    ASSERT_TRUE(WaitUntil([&] { return server.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(server.exitCode(), 0);
    lines += QString::fromUtf8(server.readAllStandardOutput()).trimmed().split('\n');
    // Three hand lines, then the totals line and four seat lines; the totals line is at index 3.
    ASSERT_EQ(lines.size(), 3 + 5) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[3].startsWith("games=1 hands=3 house=")) << lines[3].toStdString();

    std::vector<Packet> results;
    for (const Packet& p : alice.frames)
        if (p.code() == 3) results.push_back(p);
    ASSERT_EQ(results.size(), 3u);
    for (int h = 0; h < 3; ++h) {
        SCOPED_TRACE(h);
        const Packet& result = results[static_cast<std::size_t>(h)];
        // Byte 16 is the banker's entry mask; it is never seat 0 here, because the bank starts at
        // seat 2.
        const int banker = frames::SeatOfMask(result[16]);
        ASSERT_NE(banker, 0) << "the bank starts at seat 2 and moves only after four hands";
        Coins stake = -1;
        Coins coins = -1;
        for (int e = 1; e < 4; ++e) {
            // Entries 1 to 3 are 20 bytes apart from byte 16. The stake is in units at b+12,
            // multiplied by 100 here, and the coins are eight little-endian bytes at b+1.
            const int b = 16 + 20 * e;
            if (frames::SeatOfMask(result[b]) != 0) continue;
            stake = static_cast<Coins>(ReadBigEndian(result, b + 12, 4)) * 100;
            coins = static_cast<Coins>(ReadLittleEndian(result, b + 1, 8));
        }
        const QString start =
            QStringLiteral("game 1 hand %1/3 banker=bot%2: alice stake=%3 result=")
                .arg(h + 1)
                .arg(banker)
                .arg(stake);
        EXPECT_TRUE(lines[h].startsWith(start)) << lines[h].toStdString();
        EXPECT_TRUE(lines[h].endsWith(QStringLiteral(" coins=%1").arg(coins)))
            << lines[h].toStdString();
    }
}

TEST(ServerBotChat, ABotsLineReachesTheClientOverItsConnection) {
    testing::ServerUnderTest harness;
    // A 100 percent chance makes a bot speak at its first opportunity.
    harness.options.table.botChatPercent = 100;
    harness.Start();
    ASSERT_TRUE(harness.listening);
    auto alice = harness.LoggedIn("alice", "pa55");
    alice->Send(ReadyFrame(1));
    const int got = alice->WaitCode(19);
    ASSERT_GE(got, 0);
    const Packet& line = alice->frames[static_cast<std::size_t>(got)];
    const int seat = frames::SeatOfMask(line[6]);
    ASSERT_GE(seat, 1) << "a bot's seat";
    // A bot's line has no target, and its text starts with the bot's shown name followed by 说道：.
    EXPECT_EQ(line[11], 0);
    const QString name = frames::ShownName(harness.server->table().seat(seat).profile);
    EXPECT_TRUE(net::ReadDoubleByteAware(line, 16, 200, false)
                    .startsWith(name + QStringLiteral("说道： ")));
    EXPECT_NE(frames::TokenOf(line), 0) << "stamped like every other frame";
}

TEST(ServerLoginWait, AConnectionThatNeverLogsInIsClosed) {
    testing::ServerUnderTest harness;
    // A 20 ms login wait closes a silent connection quickly; the client gets no frames, and the
    // server keeps no open connection.
    harness.options.loginWaitMs = 20;
    harness.Start();
    ASSERT_TRUE(harness.listening);
    TestClient silent(harness.options.port);
    ASSERT_TRUE(silent.connected);
    EXPECT_TRUE(silent.WaitClosed());
    EXPECT_TRUE(silent.frames.empty());
    EXPECT_EQ(harness.server->OpenConnections(), 0);
}

}  // namespace
}  // namespace kestra::server
