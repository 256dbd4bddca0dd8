// The lobby's messages to the table window, leaving the table and the exit windows.
#include "session/ExitWindows.h"
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

// Adds helpers to ClientFixture: a settled, logged-in state, the leave frames picked out of
// everything written, and a check that the login job and the connection are both gone.
class LobbyMessages : public ClientFixture {
protected:
    // Logged in and answered, lobby posts forgotten.
    void SeatedAndQuiet() {
        StartAndLogIn();
        AnswerLogin();
        fake.lobby.posts.clear();
    }
    // A frame with the kLeaveOrContinue command counts as a leave frame only when its byte 15 is
    // zero; other frames with that command are skipped.
    std::vector<net::Packet> LeaveFrames() const {
        std::vector<net::Packet> out;
        for (const auto& f : Written(net::cmd::kLeaveOrContinue))
            if (f[15] == 0) out.push_back(f);
        return out;
    }
    // True only when the login job slot is disabled and the socket is closed at the same time.
    bool Reset() {
        return !client->transport().jobs.Enabled(table::kLoginSlot) && !fake.socket.IsConnected();
    }
};

// Message 1125 is answered with 1024 outside a hand and with 1125 inside one; neither answer
// closes the socket or writes a leave frame.
TEST_F(LobbyMessages, AsksAboutTheHandWithoutLeaving) {
    SeatedAndQuiet();
    fake.lobby.Send(1125);
    client->table().inGame = true;
    fake.lobby.Send(1125);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1024u, 1125u));
    EXPECT_TRUE(fake.socket.IsConnected());
    EXPECT_TRUE(LeaveFrames().empty());
}

// A 771 sent before the login is answered gets 1126; after the answer but during a hand it gets
// 1125. In both cases the connection stays open and nothing is left.
TEST_F(LobbyMessages, LeaveRequestWaitsForTheLoginAnswerAndForTheHand) {
    StartAndLogIn();
    fake.lobby.posts.clear();
    fake.lobby.Send(771);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1126u));
    AnswerLogin();
    client->table().inGame = true;
    fake.lobby.posts.clear();
    fake.lobby.Send(771);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1125u));
    EXPECT_TRUE(LeaveFrames().empty());
    EXPECT_TRUE(fake.socket.IsConnected());
}

// A login that can no longer be answered (its connection gone) no longer holds the lobby off:
// the next leave request is answered with 1024.
TEST_F(LobbyMessages, ALostLoginNoLongerHoldsTheLeaveRequest) {
    // The peer closes while the login is still waiting for an answer; after 200 ms loginSent is
    // clear, so the 771 gets 1024 and not 1126.
    StartAndLogIn();
    fake.socket.PeerClose();  // before the server answers the login
    fake.loop.Advance(200);
    fake.lobby.posts.clear();
    fake.lobby.Send(771);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1024u));
    EXPECT_FALSE(client->table().loginSent);
}

// Outside a hand, 771 writes one leave frame carrying the seat (4) at byte 6. It then waits at
// least 400 ms of virtual time, answers 1024, closes the socket, clears the seat and the first
// line list, and locks button 2.
TEST_F(LobbyMessages, LeaveRequestOutsideAHandLeavesResetsAndAnswers) {
    SeatedAndQuiet();
    client->table().SetMySeat(4);
    const auto before = fake.loop.NowMs();
    fake.lobby.Send(771);
    const auto leave = LeaveFrames();
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_EQ(leave[0][6], 4);
    EXPECT_GE(fake.loop.NowMs() - before, 400) << "the leave frame gets its pause";
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(1024u));
    EXPECT_FALSE(fake.socket.IsConnected());
    EXPECT_EQ(client->table().MySeat(), 0);
    EXPECT_TRUE(Lines(0).isEmpty());
    EXPECT_TRUE(client->table().buttonLocked[2]);
}

// Message 1024 clears the state that belongs to one table: game number, start flag, running
// scores, player count, the hover phrase and the ready mark on OK 2.
TEST_F(LobbyMessages, AResetForgetsTheSitting) {
    SeatedAndQuiet();
    client->table().gameNumber = 3;
    client->table().startPending = false;
    client->table().runningScore = {10, -5, 0, 2};
    client->table().playerCount = 4;
    client->hover().phrase1 = true;
    Main("OK", 2).SetVisible(true);
    fake.lobby.Send(1024);
    EXPECT_EQ(client->table().gameNumber, 0);
    EXPECT_TRUE(client->table().startPending);
    EXPECT_EQ(client->table().runningScore, (std::array<double, 4>{}));
    EXPECT_EQ(client->table().playerCount, 0);
    EXPECT_FALSE(client->hover().phrase1);
    EXPECT_FALSE(Main("OK", 2).visible()) << "ready marks do not carry over to the next table";
}

// Message 1024 writes a leave frame only while connected and posts nothing back to the lobby; a
// second 1024 on the closed socket resets without writing another frame.
TEST_F(LobbyMessages, LeaveMessageLeavesOnlyWhenConnected) {
    SeatedAndQuiet();
    fake.lobby.Send(1024);
    EXPECT_EQ(LeaveFrames().size(), 1u);
    EXPECT_TRUE(fake.lobby.Codes().empty());
    fake.lobby.Send(1024);  // already closed: just resets
    EXPECT_EQ(LeaveFrames().size(), 1u);
    EXPECT_FALSE(fake.socket.IsConnected());
}

// With reconnected set, the pause after the leave frame is at least 800 ms instead of the 400 ms
// seen above.
TEST_F(LobbyMessages, LeavePauseIsLongerAfterAReconnection) {
    SeatedAndQuiet();
    client->table().reconnected = true;
    const auto before = fake.loop.NowMs();
    fake.lobby.Send(1024);
    EXPECT_GE(fake.loop.NowMs() - before, 800);
}

// Message 22 after a reset connects a second time and unlocks button 2. After 250 ms the login job
// has written exactly one login, and the lobby has been posted 22 and then 771.
TEST_F(LobbyMessages, ConnectMessageLogsInAgainAfterAReset) {
    SeatedAndQuiet();
    fake.lobby.Send(1024);
    fake.socket.written.clear();
    fake.lobby.Send(22);
    EXPECT_EQ(fake.socket.connects, 2);
    EXPECT_FALSE(client->table().buttonLocked[2]);
    fake.loop.Advance(250);
    EXPECT_EQ(Count(net::cmd::kLogin), 1);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 771u));
}

TEST_F(LobbyMessages, UnknownMessagesAreIgnored) {
    SeatedAndQuiet();
    // Codes with no handler, among them 1126 (which the client itself posts) and the largest
    // 32-bit value, post nothing, keep the connection open and do not end the program.
    for (std::uint32_t m : {0u, 1u, 274u, 1126u, 0xFFFFFFFFu}) fake.lobby.Send(m);
    EXPECT_TRUE(fake.lobby.Codes().empty());
    EXPECT_TRUE(fake.socket.IsConnected());
    EXPECT_FALSE(fake.app.Ended());
}

// Button AnNiu 8 opens frmExit with opacity 200 of 255 and, because inGame is set, with Label2
// shown. Confirming writes one leave frame, minimises the table window, restores the lobby once,
// clears inGame and leaves the program running.
TEST_F(LobbyMessages, ConfirmingExitInAHandLeavesOnceAndGoesBackToTheLobby) {
    SeatedAndQuiet();
    client->table().inGame = true;
    client->Click("MainForm", "AnNiu", 8);
    ui::Window* exit = client->scene().FindWindow("frmExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->visible());
    EXPECT_TRUE(exit->At("Label2").visible()) << "running away during a hand is warned of";
    EXPECT_NEAR(exit->opacity(), 200.0 / 255.0, 1e-9);
    platform::Guard([&] { client->Click("frmExit", "pbCloseMe"); });
    EXPECT_EQ(LeaveFrames().size(), 1u);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
    EXPECT_EQ(fake.lobby.Restores(), 1);
    EXPECT_FALSE(exit->visible());
    EXPECT_FALSE(client->table().inGame);
    EXPECT_FALSE(fake.app.Ended());
}

// Escape (key 27) on the main form opens the same question; with no hand in progress Label2 stays
// hidden, and pbCancel only hides the window.
TEST_F(LobbyMessages, CancelAndEscapeOnlyCloseTheQuestion) {
    SeatedAndQuiet();
    client->KeyDown("MainForm", 27);
    ui::Window* exit = client->scene().FindWindow("frmExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->visible());
    EXPECT_FALSE(exit->At("Label2").visible()) << "no hand, no warning";
    client->Click("frmExit", "pbCancel");
    EXPECT_FALSE(exit->visible());
    EXPECT_TRUE(LeaveFrames().empty());
    EXPECT_TRUE(fake.socket.IsConnected());
}

// With no lobby window listed, confirming the exit ends the program and closes the socket instead
// of going back to a lobby.
TEST_F(LobbyMessages, ConfirmingExitWithoutALobbyEndsTheProgram) {
    SeatedAndQuiet();
    fake.lobby.windows.clear();
    client->Click("MainForm", "AnNiu", 8);
    platform::Guard([&] { client->Click("frmExit", "pbCloseMe"); });
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_FALSE(fake.socket.IsConnected());
}

// Restoring the window to normal needs the lobby; finding no lobby window ends the program.
TEST_F(LobbyMessages, ALobbyThatVanishesEndsTheClientAtItsNextNeed) {
    SeatedAndQuiet();
    fake.lobby.windows.clear();
    platform::Guard([&] { client->MainFormResized(ui::WindowState::Normal); });
    EXPECT_TRUE(fake.app.Ended());
}

// A client back at the lobby needs nothing from it until the lobby writes: without a watch on
// the lobby's window it would run on for ever, holding the single-instance lock.
struct GoneCase {
    const char* what;
    int mode;             // 0 normal (lobby "Morrow山庄"), 1 automatic (lobby "Lobby")
    bool backAtTheLobby;  // left the table first (lobby message 1024)
    // The title of the window the fake lobby removes; the client is expected to end only when this
    // title matches the lobby title its mode uses.
    const char* vanishing;
    bool ends;
};

class LobbyGone : public LobbyMessages, public ::testing::WithParamInterface<GoneCase> {};

// Starts in the chosen mode, waits 250 ms for the login and answers it. It may then leave the
// table and idle for a minute to show that nothing ends on its own. Finally it removes a window by
// title and expects a failure exit only when that title is the lobby's.
TEST_P(LobbyGone, EndsTheClientAsALostLobbyWhereverItIs) {
    const GoneCase& c = GetParam();
    ASSERT_TRUE(Start(LaunchLine("alice", "s3cret", 0, c.mode)));
    fake.loop.Advance(250);
    AnswerLogin();
    ASSERT_TRUE(table().loginAccepted);
    if (c.backAtTheLobby) {
        fake.lobby.Send(table::lobbymsg::kLeave);
        ASSERT_FALSE(fake.socket.IsConnected());
        fake.loop.Advance(60000);  // idle at the lobby
        ASSERT_FALSE(fake.app.Ended());
    }
    fake.lobby.Vanish(QString::fromUtf8(c.vanishing));
    EXPECT_EQ(fake.app.Ended(), c.ends);
    if (c.ends) {
        EXPECT_EQ(fake.app.exitCode(), platform::kFailureExit);
    }
}

// The last two cases remove the window titled for the other mode's lobby, so the client keeps
// running.
INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyGone,
    ::testing::Values(GoneCase{"AtTheTable", 0, false, "Morrow山庄", true},
                      GoneCase{"BackAtTheLobby", 0, true, "Morrow山庄", true},
                      GoneCase{"AutomaticModesLobby", 1, true, "Lobby", true},
                      GoneCase{"AnotherWindow", 0, true, "Lobby", false},
                      GoneCase{"NormalTitleInAutomaticMode", 1, false, "Morrow山庄", false}),
    [](const ::testing::TestParamInfo<GoneCase>& test) { return std::string(test.param.what); });

// ShowExitNotice shows frmOtherExit on top with the given text. Clicking imgOK hides it, clears
// tablePrepared, closes the socket and restores the lobby once.
TEST_F(LobbyMessages, ExitNoticeResetsAndRestoresTheLobby) {
    SeatedAndQuiet();
    session::ShowExitNotice(client->context(), "有玩家离开");
    ui::Window* notice = client->scene().FindWindow("frmOtherExit");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->visible());
    EXPECT_TRUE(notice->topMost());
    EXPECT_EQ(notice->At("Label1").caption(), "有玩家离开");
    client->table().tablePrepared = true;
    platform::Guard([&] { client->Click("frmOtherExit", "imgOK"); });
    EXPECT_FALSE(notice->visible());
    EXPECT_FALSE(client->table().tablePrepared);
    EXPECT_FALSE(fake.socket.IsConnected());
    EXPECT_EQ(fake.lobby.Restores(), 1);
}

}  // namespace
}  // namespace kestra::test
