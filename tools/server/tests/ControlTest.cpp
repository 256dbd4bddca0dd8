/*
 * Drives the text control interface of a running test server. Control::Execute takes one command
 * line and returns an answer beginning with ok or error, and the callback given at construction is
 * called when quit is asked. Commands name a seat by number or by the account sitting there. Their
 * effects are checked in the frames a logged-in client receives and in the table the harness
 * exposes.
 */
#include <gtest/gtest.h>

#include "Control.h"
#include "ServerHarness.h"
#include "net/PacketReader.h"

namespace kestra::server {
namespace {

using testing::ServerUnderTest;

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Start();
        ASSERT_TRUE(harness.listening);
        // Control is built only after the harness has started and is listening, since it acts on
        // the harness's server; the lambda records a quit request rather than ending the test
        // process.
        control = std::make_unique<Control>(*harness.server, [this] { quitAsked = true; });
    }
    ServerUnderTest harness;
    std::unique_ptr<Control> control;
    bool quitAsked = false;
};

TEST_F(ControlTest, RefusesWhatItCannotDo) {
    // Each line is either unknown, lacks an argument, or names a seat or account that gives the
    // command nothing to act on.
    const char* refused[] = {
        "",       "jump",          "drop",      "drop 0",  // nobody connected yet
        "drop 7", "depart nobody", "flood 0 x", "flood 0 0", "hold 0", "shortage 0 zed",
    };
    for (const char* line : refused)
        EXPECT_TRUE(control->Execute(line).startsWith("error")) << line;
    EXPECT_TRUE(control->Execute("help").contains("refuse-reconnect"));
    EXPECT_TRUE(control->Execute("status").startsWith("ok phase=empty"));
    EXPECT_TRUE(control->Execute("quit").startsWith("ok"));
    EXPECT_TRUE(quitAsked);
}

TEST_F(ControlTest, ActsOnSeatsNamedByNumberOrAccount) {
    auto alice = harness.LoggedIn("alice", "pa55", false);
    // Five frames after login: the login answer and four player-information frames, one per seat.
    ASSERT_EQ(alice->frames.size(), 5u);
    // With only alice present, seat 2 holds a bot, so its account can name the seat to depart.
    const QString bot = harness.server->table().seat(2).profile.account;

    EXPECT_TRUE(control->Execute("depart " + bot).startsWith("ok"));
    int at = alice->WaitCode(21);
    ASSERT_GE(at, 0);
    // Code 21 carries the departing account from byte 16; a code 20 after it shows the replacement
    // bot sitting down.
    EXPECT_EQ(net::ReadBytePerChar(alice->frames[at], 16, 16), bot);
    ASSERT_GE(alice->WaitCode(20, at), 0) << "a new bot takes the seat";

    EXPECT_TRUE(control->Execute("leave 3").startsWith("ok"));
    at = alice->WaitCode(16);
    ASSERT_GE(at, 0);
    // The leave is reported as a code 16 frame with 7 in byte 6 and 1 in byte 15.
    EXPECT_EQ(alice->frames[at][6], 7);
    EXPECT_EQ(alice->frames[at][15], 1);

    // A held frame stays back while a flood goes straight out; releasing sends it.
    EXPECT_TRUE(control->Execute("hold alice").startsWith("ok"));
    EXPECT_TRUE(control->Execute("notice held back").startsWith("ok"));
    EXPECT_TRUE(control->Execute("flood 0 3").startsWith("ok"));
    const std::size_t before = alice->frames.size();
    ASSERT_TRUE(alice->WaitFrames(before + 3));
    // From the last leave frame onward no notice (code 22) may show up while alice is held, and
    // the three frames after before must all be the flood's code 0 frames.
    for (std::size_t i = at; i < alice->frames.size(); ++i) {
        EXPECT_NE(alice->frames[i].code(), 22);
        if (i >= before) {
            EXPECT_EQ(alice->frames[i].code(), 0);
        }
    }
    EXPECT_TRUE(control->Execute("release alice").startsWith("ok"));
    // Searching from before finds the released notice behind the flood frames.
    at = alice->WaitCode(22, before);
    ASSERT_GE(at, 0);
    EXPECT_EQ(net::ReadBytePerChar(alice->frames[at], 16, 200), "held back");

    EXPECT_TRUE(control->Execute("shortage alice").startsWith("ok"));
    at = alice->WaitCode(16, at);
    ASSERT_GE(at, 0);
    // The shortage frame is a code 16 frame carrying kShortageCode in byte 15; the server then
    // closes alice's connection.
    EXPECT_EQ(alice->frames[at][15], frames::kShortageCode);
    EXPECT_EQ(alice->frames[at][6], 14);
    EXPECT_TRUE(alice->WaitClosed()) << "a player short of coins leaves the table";
    // With alice gone no human is seated, and the table is back in the empty phase.
    EXPECT_TRUE(control->Execute("status").startsWith("ok phase=empty"));
}

// The summary is the one printed after a run of --games, on a single answer line, at any time.
TEST_F(ControlTest, SummarisesWhatHasBeenPlayedOnOneLine) {
    // Before anything is played, the counters are zero and every seat reports empty.
    EXPECT_EQ(control->Execute("summary"),
              "ok games=0 hands=0 house=0; seat 0 empty; seat 1 empty; seat 2 empty; seat 3 empty");

    auto alice = harness.LoggedIn("alice", "pa55");
    net::Packet ready = net::Packet::FromSeat(16, 1);  // ready at seat 0: no ready wait
    ready[15] = 1;
    alice->Send(ready);
    const Table& table = harness.server->table();
    // The summary is read only after the first game is counted, so its figures are non-zero.
    ASSERT_TRUE(testing::WaitUntil([&] { return table.gamesPlayed() == 1; }));
    const QString summary = control->Execute("summary");
    EXPECT_FALSE(summary.contains('\n')) << summary.toStdString();
    // A game has at least eight hands, matching the eight result frames the end-to-end game sees.
    EXPECT_GE(table.handsPlayed(), 8);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("ok games=%1 hands=%2 house=%3; ")
                                       .arg(table.gamesPlayed())
                                       .arg(table.handsPlayed())
                                       .arg(table.houseTake())))
        << summary.toStdString();
    // Each seat appears with its account and current coins, in the same format the process prints
    // after --games.
    for (int s = 0; s < kSeats; ++s)
        EXPECT_TRUE(summary.contains(QStringLiteral("; seat %1 %2 coins=%3")
                                         .arg(s)
                                         .arg(table.seat(s).profile.account)
                                         .arg(table.seat(s).profile.coins)))
            << summary.toStdString();
    EXPECT_TRUE(summary.contains("seat 0 alice coins=")) << summary.toStdString();
}

}  // namespace
}  // namespace kestra::server
