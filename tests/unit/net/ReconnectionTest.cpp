#include "net/SendPacket.h"
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"
#include "ui/Scene.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

const char* const kAttemptLine = "正在重新连接服务器...";
const char* const kAcceptedLine = "正在重连服务器，请等待...！";
const char* const kGiveUpNotice = "网络已断开,请退出大厅重新登陆游戏";
const char* const kConnectFailed = "无法连接到服务器，请重新入座！";

QByteArray AsBytes(const net::Packet& p) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), net::kFrameSize);
}

// A logged-in table in the middle of a hand; the last frame processed carries the token 12 34.
class Reconnection : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        fake.socket.InjectFrame(ServerFrame(0, 0x12, 0x34));
        fake.loop.Advance(100);
        Event([&] {
            table().inGame = true;
            table().tablePrepared = true;
        });
        Main("Nid", 1).SetCaption("bob");
    }

    // The server's side goes away; the connection check notices it within 100 ms. Later
    // connections are accepted after acceptAfterMs (negative: never).
    void Lose(int acceptAfterMs = 10) {
        fake.socket.acceptAfterMs = acceptAfterMs;
        baseConnects = fake.socket.connects;
        baseCloses = fake.socket.closes;
        fake.socket.PeerClose();
        // Millisecond by millisecond, so that the moment the connection check starts the
        // reconnection (the accepted login is then given up) is seen as it happens.
        const bool accepted = table().loginAccepted;
        for (int ms = 0; ms < 100; ++ms) {
            fake.loop.Advance(1);
            if (accepted && !table().loginAccepted && Window("frmReconnect") &&
                lostAt < fake.loop.NowMs() - 1 - 100) {
                lostAt = fake.loop.NowMs();
                ++starts;
                loadedCaption = Window("frmReconnect")->At("lbTime").caption();
            }
        }
    }
    // Attempt k (from 1) of the latest reconnection: the countdown's 1 ms tick, then 3 s each.
    std::int64_t AttemptAt(int k) const { return lostAt + 1 + 3000LL * k; }
    void AdvanceTo(std::int64_t t) { fake.loop.Advance(t - fake.loop.NowMs()); }
    int Attempts() const { return fake.socket.connects - baseConnects; }
    void Answer(std::uint8_t result, std::uint8_t token0 = 0x99, std::uint8_t token1 = 0x98) {
        net::Packet answer = ServerFrame(net::cmd::kReconnectAnswer, token0, token1);
        answer[15] = result;
        fake.socket.InjectFrame(answer);
        fake.loop.Advance(100);
    }
    // The start-up login as a reconnect login with this token.
    net::Packet ReconnectLogin(std::uint8_t token0, std::uint8_t token1) const {
        net::Packet expected = Written(net::cmd::kLogin).at(0);
        expected[3] = net::cmd::kReconnectLogin;
        expected[net::kTokenOffset] = token0;
        expected[net::kTokenOffset + 1] = token1;
        return expected;
    }
    ui::Window* Window(const char* name) { return client->scene().FindWindow(name); }
    bool NoticeShown() {
        const ui::Window* notice = Window("frmOtherExit");
        return notice && notice->visible();
    }

    std::int64_t lostAt = -1;
    int starts = 0;
    QString loadedCaption;  // lbTime as the window loads
    int baseConnects = 0;
    int baseCloses = 0;
};

// A show-down where the player is banker holds the pump for about ten seconds. A reconnection
// attempt that connects meanwhile still writes its login at once, first on the new connection.
TEST_F(Reconnection, TheReconnectLoginGoesOutAtOnceWhileAShowDownHoldsTheTable) {
    table().SetMySeat(1);
    table().bankerSeat = 1;
    table().handNumber = 1;
    Lose();
    ASSERT_EQ(starts, 1);
    // The hand's result arrived just before the drop and waits in the receive ring.
    net::Packet result = ServerFrame(net::cmd::kHandResult, 0x12, 0x34);
    for (int i = 0; i < 4; ++i) {
        result[16 + 20 * i] = static_cast<std::uint8_t>(1 << i);
        result[16 + 20 * i + 16] = i == 0 ? 0 : 2;  // three stakers
    }
    ASSERT_TRUE(transport().recvRing.PushFrame(result));
    transport().jobs.Start(net::kReceiveSlot);
    net::SendPacket(transport(), net::Packet::FromSeat(net::cmd::kKeepAlive, 1));  // queued

    std::size_t loginsSoonAfter = 0;
    std::size_t framesBeforeLogin = 99;
    fake.loop.Post(AttemptAt(1) + 100 - fake.loop.NowMs(), [&] {
        const auto frames = fake.socket.Frames();
        loginsSoonAfter = Written(net::cmd::kReconnectLogin).size();
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].code() == net::cmd::kReconnectLogin) framesBeforeLogin = i;
    });
    fake.loop.Advance(AttemptAt(1) + 200 - fake.loop.NowMs());
    EXPECT_EQ(loginsSoonAfter, 1u) << "written within 100 ms of the attempt, mid show-down";
    EXPECT_EQ(framesBeforeLogin, Written(net::cmd::kLogin).size())
        << "the reconnect login is the first frame on the new connection";
}

TEST_F(Reconnection, ALossDuringAHandLoadsTheHiddenWindowAndKeepsTheKeepAliveGoing) {
    Lose();
    ASSERT_EQ(starts, 1);
    EXPECT_FALSE(table().loginAccepted);
    EXPECT_FALSE(transport().jobs.Enabled(table::kConnectionCheckSlot));
    EXPECT_TRUE(client->context().pump.running());
    EXPECT_TRUE(client->context().keepAlive.Enabled());

    const ui::Window* window = Window("frmReconnect");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->visible());
    EXPECT_DOUBLE_EQ(window->opacity(), 200.0 / 255.0);
    EXPECT_EQ(loadedCaption, QString::fromUtf8("0 秒后自动重连"));
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
    EXPECT_EQ(fake.lobby.Restores(), 0);

    // The keep-alive of the fifth second goes out on the new connection.
    AdvanceTo(lostAt + 5100);
    const auto frames = fake.socket.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().code(), net::cmd::kKeepAlive);
    EXPECT_EQ(frames[frames.size() - 2].code(), net::cmd::kReconnectLogin);
    EXPECT_FALSE(Window("frmReconnect")->visible());
}

TEST_F(Reconnection, TheFirstAttemptThreeSecondsLaterConnectsAgainAndSendsTheReconnectLogin) {
    Lose();
    fake.lobby.posts.clear();
    AdvanceTo(AttemptAt(1) - 1);
    EXPECT_EQ(Attempts(), 0);
    EXPECT_EQ(fake.socket.closes, baseCloses + 1);  // the peer's close only

    AdvanceTo(AttemptAt(1));
    EXPECT_EQ(Attempts(), 1);
    EXPECT_EQ(fake.socket.closes, baseCloses + 2);
    EXPECT_EQ(fake.socket.host, "127.0.0.1");
    EXPECT_EQ(fake.socket.port, 9000);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kAttemptLine)));
    EXPECT_TRUE(Lines(1).isEmpty());
    EXPECT_TRUE(transport().direct);
    // The reconnection writes its own login, not the pump's login job (which a long display
    // can hold up for seconds).
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_EQ(Count(net::cmd::kReconnectLogin), 0);

    // Written as soon as the socket is up, straight to the socket.
    fake.loop.Advance(250);
    ASSERT_EQ(Count(net::cmd::kReconnectLogin), 1);
    EXPECT_EQ(Written(net::cmd::kReconnectLogin)[0], ReconnectLogin(0x12, 0x34));
    EXPECT_EQ(Count(net::cmd::kLogin), 1);
    EXPECT_EQ(connection().login.code(), net::cmd::kReconnectLogin);
    EXPECT_TRUE(table().loginSent);
    EXPECT_TRUE(transport().jobs.Enabled(table::kConnectionCheckSlot));
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 771u));
}

TEST_F(Reconnection, AnAcceptedAnswerResumesPlay) {
    table().countdown = 9;
    transport().jobs.Start(table::kTurnCountdownSlot);
    Lose();
    const int countdownAtLoss = table().countdown;
    AdvanceTo(AttemptAt(1) + 250);
    EXPECT_EQ(table().countdown, countdownAtLoss) << "countdowns wait for the answer";

    Answer(1);
    EXPECT_TRUE(table().loginAccepted);
    EXPECT_TRUE(table().reconnected);
    EXPECT_FALSE(table().loginSent);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kAcceptedLine)));
    EXPECT_EQ(transport().echoToken, (std::array<std::uint8_t, 2>{0x12, 0x34}));
    fake.loop.Advance(1000);
    EXPECT_LT(table().countdown, countdownAtLoss);

    // The next tick finds the socket up and ends the attempts.
    const int keepAlives = Count(net::cmd::kKeepAlive);
    fake.loop.Advance(60000);
    EXPECT_EQ(Attempts(), 1);
    EXPECT_EQ(Count(net::cmd::kReconnectLogin), 1);
    EXPECT_GT(Count(net::cmd::kKeepAlive), keepAlives);
    EXPECT_FALSE(NoticeShown());

    // The lobby hears that a hand is in progress, not that a login is pending.
    fake.lobby.posts.clear();
    fake.lobby.Send(771);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1125u));
    // Leaving after a reconnection waits 0.8 s for the leave frame to reach the server.
    table().inGame = false;
    const auto before = fake.loop.NowMs();
    fake.lobby.Send(1024);
    EXPECT_GE(fake.loop.NowMs() - before, 800);
}

TEST_F(Reconnection, ARefusedAnswerEndsTheProgramAfterSayingSo) {
    Lose();
    AdvanceTo(AttemptAt(1) + 250);
    Answer(0);
    EXPECT_TRUE(fake.app.Ended());
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, QString::fromUtf8("重连服务器失败，退出后请重新入座！"));
    EXPECT_EQ(fake.lobby.Restores(), 1);
}

TEST_F(Reconnection, GivesUpAfterTheTwentyFirstFailedAttempt) {
    Lose(-1);
    // What the attempts look like just before and at each tick of the attempt timer; the
    // login job's wait for the connection lets the ticks run, whatever its time limit was.
    struct Seen {
        int attempts;
        bool notice;
    };
    std::vector<std::pair<Seen, Seen>> seen(22);
    for (int k = 1; k <= 22; ++k) {
        const std::int64_t now = fake.loop.NowMs();
        fake.loop.Post(AttemptAt(k) - 1 - now, [&, k] {
            seen[k - 1].first = {Attempts(), NoticeShown()};
        });
        fake.loop.Post(AttemptAt(k) - now, [&, k] {
            seen[k - 1].second = {Attempts(), NoticeShown()};
        });
    }
    fake.loop.Advance(70000);

    for (int k = 1; k <= 21; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k - 1].first.attempts, k - 1);
        EXPECT_EQ(seen[k - 1].second.attempts, k);
        EXPECT_FALSE(seen[k - 1].second.notice);
    }
    EXPECT_FALSE(seen[21].first.notice);
    EXPECT_TRUE(seen[21].second.notice) << "given up at the 22nd tick, about 66 s after the loss";
    EXPECT_EQ(seen[21].second.attempts, 21);

    const ui::Window* notice = Window("frmOtherExit");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Find("Label1")->caption(), QString::fromUtf8(kGiveUpNotice));
    EXPECT_TRUE(notice->topMost());
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
    EXPECT_EQ(fake.lobby.Restores(), 1);
    // The table is reset and the connection given up.
    EXPECT_TRUE(Main("Nid", 1).caption().isEmpty());
    EXPECT_FALSE(table().tablePrepared);
    EXPECT_FALSE(table().inGame);
    EXPECT_FALSE(client->context().pump.running());
    EXPECT_FALSE(client->context().keepAlive.Enabled());
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_TRUE(Lines(0).isEmpty()) << "no connection time-out on the way";
    EXPECT_EQ(Count(net::cmd::kReconnectLogin), 0);

    fake.loop.Advance(60000);
    EXPECT_EQ(Attempts(), 21);
    EXPECT_FALSE(fake.app.Ended());
}

TEST_F(Reconnection, GivingUpWithTheLobbyGoneEndsTheProgram) {
    Lose(-1);
    fake.lobby.windows.clear();
    fake.loop.Advance(70000);
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_EQ(Attempts(), 21);
}

struct HandEndCase {
    const char* what;
    int afterAttempts;  // attempts made before the hand ends
    bool lobbyLeaves;   // the lobby's leave message (1024), else the hand just ends
};

class HandEndsMeanwhile : public Reconnection, public ::testing::WithParamInterface<HandEndCase> {};

TEST_P(HandEndsMeanwhile, StopsTheAttempts) {
    const HandEndCase& c = GetParam();
    Lose(-1);
    fake.loop.Post(AttemptAt(c.afterAttempts) + 500 - fake.loop.NowMs(), [&] {
        if (c.lobbyLeaves)
            fake.lobby.Send(1024);
        else
            table().inGame = false;
    });
    fake.loop.Advance(70000);
    EXPECT_EQ(Attempts(), c.afterAttempts);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(fake.lobby.Restores(), 0);
    EXPECT_FALSE(fake.app.Ended());
}

INSTANTIATE_TEST_SUITE_P(Cases, HandEndsMeanwhile,
                         ::testing::Values(HandEndCase{"before_the_first_attempt", 0, false},
                                           HandEndCase{"lobby_leave_after_two", 2, true}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(Reconnection, ALossOutsideAHandReturnsToTheLobby) {
    table().inGame = false;
    Lose();
    fake.loop.Advance(10000);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Attempts(), 0);
    EXPECT_EQ(Window("frmReconnect"), nullptr);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
    EXPECT_EQ(fake.lobby.Restores(), 1);
    EXPECT_FALSE(table().tablePrepared);
}

TEST_F(Reconnection, IsNotBoundByTheFirstConnectionsThirtySeconds) {
    // Long after the first connection's time limit, a reconnection that takes 2 s still logs in.
    fake.loop.Advance(40000);
    Lose(2000);
    AdvanceTo(AttemptAt(1) + 2500);
    EXPECT_FALSE(connection().waitBounded);
    EXPECT_EQ(Count(net::cmd::kReconnectLogin), 1);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
    EXPECT_EQ(fake.lobby.Restores(), 0);
    EXPECT_FALSE(Lines(0).contains(QString::fromUtf8(kConnectFailed)));
}

TEST_F(Reconnection, ASecondLossReconnectsAgainWithTheTokenBeforeTheAnswer) {
    Lose();
    AdvanceTo(AttemptAt(2) + 100);  // connected and answered; the attempts are over
    Answer(1, 0x77, 0x66);
    ASSERT_EQ(Attempts(), 1);

    Lose();
    ASSERT_EQ(starts, 2);
    AdvanceTo(AttemptAt(1) + 250);
    EXPECT_EQ(Attempts(), 1);
    const auto logins = Written(net::cmd::kReconnectLogin);
    ASSERT_EQ(logins.size(), 2u);
    // The answer to the reconnect login leaves the token as the frame before it had it.
    EXPECT_EQ(logins[1], ReconnectLogin(0x12, 0x34));
    EXPECT_EQ(Count(net::cmd::kLogin), 1);
}

// The answer can wait behind a show-down; a connection that closes meanwhile is a failed
// attempt: the attempts go on from the count they had reached and still give up after 21.
TEST_F(Reconnection, AConnectionLostBeforeItsAnswerIsAFailedAttempt) {
    Lose();
    AdvanceTo(AttemptAt(2) + 100);  // connected at the first attempt; the attempts are over
    ASSERT_EQ(Attempts(), 1);
    ASSERT_TRUE(table().loginSent);

    fake.socket.acceptAfterMs = -1;
    fake.socket.PeerClose();
    fake.loop.Advance(200);
    EXPECT_FALSE(table().loginSent);
    fake.lobby.posts.clear();
    fake.lobby.Send(771);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1125u)) << "a hand, not a pending login";

    fake.loop.Advance(3000);
    EXPECT_EQ(Attempts(), 2);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kAttemptLine)));
    fake.loop.Advance(70000);
    EXPECT_EQ(Attempts(), 21);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(table().inGame);
}

// The answer came before the close but waits in the receive queue behind other frames: once
// it is taken, the closed connection starts a reconnection afresh.
TEST_F(Reconnection, AnAnswerQueuedBeforeTheCloseIsTakenAndTheClosedConnectionReconnected) {
    Lose();
    AdvanceTo(AttemptAt(2) + 100);
    net::Packet answer = ServerFrame(net::cmd::kReconnectAnswer, 0x99, 0x98);
    answer[15] = 1;
    QByteArray bytes;
    for (int i = 0; i < 4; ++i) bytes += AsBytes(ServerFrame(0, 0x12, 0x34));
    bytes += AsBytes(answer);
    fake.socket.Inject(bytes);
    fake.socket.PeerClose();
    fake.loop.Advance(500);
    EXPECT_TRUE(table().reconnected);
    fake.loop.Advance(4000);
    EXPECT_EQ(Count(net::cmd::kReconnectLogin), 2);
    EXPECT_FALSE(NoticeShown());
}

// A reconnection that connects again after such a loss logs in with the same token.
TEST_F(Reconnection, AfterALossBeforeTheAnswerTheNextConnectionLogsInAgain) {
    Lose();
    AdvanceTo(AttemptAt(2) + 100);
    fake.socket.PeerClose();
    fake.loop.Advance(3500);
    const auto logins = Written(net::cmd::kReconnectLogin);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1], ReconnectLogin(0x12, 0x34));
    EXPECT_TRUE(table().loginSent);
    Answer(1);
    EXPECT_TRUE(table().loginAccepted);
    fake.loop.Advance(60000);
    EXPECT_EQ(Count(net::cmd::kReconnectLogin), 2);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(Reconnection, ThroughTheProxyEachAttemptStartsTheHandshake) {
    connection().fields.proxyType = 5;
    // Each handshake first connects to the proxy's address.
    const auto handshakes = [&] { return fake.socket.hosts.count(QStringLiteral("proxy.local")); };
    Lose(-1);  // the proxy never answers: each attempt's handshake gives way to the next
    AdvanceTo(AttemptAt(1));
    EXPECT_EQ(handshakes(), 1);
    EXPECT_EQ(Attempts(), 1) << "the attempt connects to the proxy, not to the server";
    EXPECT_EQ(fake.socket.host, QStringLiteral("proxy.local"));
    EXPECT_GE(fake.socket.closes, baseCloses + 2);
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_FALSE(connection().waitBounded);
    EXPECT_EQ(connection().login.code(), net::cmd::kReconnectLogin);
    EXPECT_EQ(connection().login[net::kTokenOffset], 0x12);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kAttemptLine)));
    AdvanceTo(AttemptAt(2));
    EXPECT_EQ(handshakes(), 2);
}

TEST_F(Reconnection, ResettingTheTableDisplayStartsTheAttemptCountAfresh) {
    Lose(-1);
    fake.loop.Post(AttemptAt(10) + 500 - fake.loop.NowMs(),
                   [&] { table::ResetTableDisplay(client->context()); });
    fake.loop.Advance(AttemptAt(32) + 100 - fake.loop.NowMs());
    EXPECT_EQ(Attempts(), 10 + 21);
    EXPECT_TRUE(NoticeShown());
}

}  // namespace
}  // namespace kestra::test
