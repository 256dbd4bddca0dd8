/*
 * Drives the client through a fake socket, lobby and event loop with a simulated clock, to fix two
 * behaviours. The first is how long the client waits for its first connection before giving up,
 * handing back to the lobby or ending. The second is what it does when an established connection
 * drops, which depends on whether a hand is in play, whether the login was accepted and whether
 * the lobby is still there.
 */
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

// The single line expected in the first text area when the wait gives up, compared as UTF-8.
const char* const kConnectFailed = "无法连接到服务器，请重新入座！";

// One wait case: when the socket accepts, whether the lobby has windows, and the expected outcome
// (a login written, or the application ended).
struct ConnectionWaitCase {
    const char* what;
    int acceptAfterMs;  // negative: never
    bool lobbyThere;
    bool loggedIn;
    bool ended;
};

class ConnectionWait : public ClientFixture,
                       public ::testing::WithParamInterface<ConnectionWaitCase> {};

TEST_P(ConnectionWait, GivesUpAfterThirtySeconds) {
    const ConnectionWaitCase& c = GetParam();
    fake.socket.acceptAfterMs = c.acceptAfterMs;
    ASSERT_TRUE(Start());
    // With no lobby windows, giving up ends the application instead of handing control back.
    if (!c.lobbyThere) fake.lobby.windows.clear();
    // The login job waits inside the fourth tick, letting other events run meanwhile.
    fake.loop.Advance(200);
    // This runs past the 30 s limit, so every case has reached its final state.
    fake.loop.Advance(31000);

    EXPECT_EQ(Count(net::cmd::kLogin), c.loggedIn ? 1 : 0);
    EXPECT_EQ(fake.app.Ended(), c.ended);
    if (c.loggedIn) {
        EXPECT_TRUE(table().loginSent);
        EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
        EXPECT_EQ(fake.lobby.Restores(), 0);
        EXPECT_TRUE(transport().jobs.Enabled(table::kConnectionCheckSlot));
        // Lobby codes are compared as raw numbers; 22 appears in both outcomes and the second code
        // tells success from failure.
        EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 771u));
    } else if (!c.ended) {
        EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kConnectFailed)));
        EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
        EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 274u));
        EXPECT_EQ(fake.lobby.Restores(), 1);
        EXPECT_FALSE(client->context().pump.running());
        EXPECT_FALSE(table().loginSent);
        // A connection that comes up afterwards is not used.
        fake.socket.Accept();
        fake.loop.Advance(60000);
        EXPECT_EQ(Count(net::cmd::kLogin), 0);
        EXPECT_TRUE(fake.socket.written.isEmpty());
    }
}

// just_in_time (29900 ms) and too_late (30100 ms) bracket the limit by 100 ms on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionWait,
    ::testing::Values(ConnectionWaitCase{"quick", 10, true, true, false},
                      ConnectionWaitCase{"just_in_time", 29900, true, true, false},
                      ConnectionWaitCase{"too_late", 30100, true, false, false},
                      ConnectionWaitCase{"never", -1, true, false, false},
                      ConnectionWaitCase{"never_and_no_lobby", -1, false, false, true}),
    [](const auto& test) { return std::string(test.param.what); });

class ConnectionWaitLimit : public ClientFixture {};

TEST_F(ConnectionWaitLimit, CountsThirtySecondsFromTheStartOfTheConnection) {
    fake.socket.acceptAfterMs = -1;
    ASSERT_TRUE(Start());
    fake.loop.Advance(200);  // the wait inside the tick lets the rest of the time pass
    // Only 200 ms were asked for, yet the clock stands at exactly 30000, so the ticks before the
    // wait are not added on top of the limit.
    EXPECT_EQ(fake.loop.NowMs(), 30000);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kConnectFailed)));
}

TEST_F(ConnectionWaitLimit, StartsAgainWhenTheLobbyAsksForANewConnectionMeanwhile) {
    fake.socket.acceptAfterMs = -1;
    ASSERT_TRUE(Start());
    // Twenty seconds into the wait the lobby asks for a new connection, which takes 15 s.
    fake.loop.Post(20000, [&] {
        fake.socket.acceptAfterMs = 15000;
        fake.lobby.Send(22);
    });
    fake.loop.Advance(200);
    EXPECT_EQ(fake.socket.connects, 2);
    EXPECT_EQ(Count(net::cmd::kLogin), 1);
    // 20000 + 15000 = 35000, past the first 30 s limit, which shows that the wait started again
    // from the lobby's request.
    EXPECT_EQ(fake.loop.NowMs(), 35000);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
    EXPECT_EQ(fake.lobby.Restores(), 0);
}

struct DropCase {
    const char* what;
    bool inGame;
    bool loginAccepted;
    bool lobbyThere;
    // The outcome string selects which group of expectations below applies.
    const char* outcome;  // "lobby", "reconnect", "wait", "end"
};

class ConnectionDrop : public ClientFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ConnectionDrop, IsHandledByTheConnectionCheck) {
    const DropCase& c = GetParam();
    LogIn();
    // A reconnection loads its (hidden) window frmReconnect when it starts.
    const auto reconnections = [&] {
        return client->scene().FindWindow("frmReconnect") != nullptr ? 1 : 0;
    };
    table().inGame = c.inGame;
    table().loginAccepted = c.loginAccepted;
    // Set true so that the reset in the lobby outcome shows.
    table().tablePrepared = true;
    if (!c.lobbyThere) fake.lobby.windows.clear();
    // This snapshot lets the outcomes that stay at the table show that nothing new was posted to
    // the lobby.
    const auto postsBefore = fake.lobby.posts.size();

    fake.socket.PeerClose();
    EXPECT_EQ(fake.socket.closes, 1);  // the close event only closes the socket
    // The reaction to the drop happens on later loop work within these 100 ms.
    fake.loop.Advance(100);

    const std::string outcome = c.outcome;
    EXPECT_EQ(fake.app.Ended(), outcome == "end");
    // Once the application has ended, nothing else is checked.
    if (outcome == "end") return;
    EXPECT_EQ(reconnections(), outcome == "reconnect" ? 1 : 0);
    if (outcome == "lobby") {
        // Silently back to the lobby: minimised, lobby restored, table reset, no line.
        EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
        EXPECT_EQ(fake.lobby.Restores(), 1);
        EXPECT_TRUE(Lines(0).isEmpty());
        EXPECT_TRUE(Lines(1).isEmpty());
        EXPECT_TRUE(fake.dialogs.shown.empty());
        EXPECT_FALSE(table().tablePrepared);
        EXPECT_FALSE(client->context().pump.running());
        EXPECT_FALSE(client->context().keepAlive.Enabled());
        EXPECT_FALSE(transport().jobs.Enabled(table::kConnectionCheckSlot));
        EXPECT_FALSE(fake.app.Ended());  // resident for the lobby's next message
    } else {
        EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
        EXPECT_EQ(fake.lobby.posts.size(), postsBefore);
        EXPECT_TRUE(client->context().pump.running());
    }
    if (outcome == "reconnect") {
        EXPECT_FALSE(table().loginAccepted);
        EXPECT_FALSE(transport().jobs.Enabled(table::kConnectionCheckSlot));
        EXPECT_TRUE(client->context().keepAlive.Enabled());
    }
    if (outcome == "wait") {
        EXPECT_TRUE(transport().jobs.Enabled(table::kConnectionCheckSlot));
        // A further 10 s with the check still on must neither start a reconnection nor leave the
        // table.
        fake.loop.Advance(10000);
        EXPECT_EQ(reconnections(), 0);
        EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
    }
}

// The drop cases cover all four outcomes: lobby (outside a hand, accepted or not), reconnect, wait
// and end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionDrop,
    ::testing::Values(DropCase{"outside_a_hand", false, true, true, "lobby"},
                      DropCase{"outside_a_hand_before_acceptance", false, false, true, "lobby"},
                      DropCase{"in_a_hand", true, true, true, "reconnect"},
                      DropCase{"in_a_hand_not_accepted", true, false, true, "wait"},
                      DropCase{"lobby_gone", false, true, false, "end"}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace kestra::test
