#include "support/ClientFixture.h"
#include "table/PumpJobs.h"
#include "ui/Scene.h"

namespace kestra::test {
namespace {

// The countdown slots run once a second; a slot started just after a tick first runs 1000 ms
// later, and a frame it queues is written on the following tick.
class Countdown : public ClientFixture {
protected:
    void SetUp() override { LogIn(); }
    void StartSlot(int slot, int seconds) {
        table().countdown = seconds;
        transport().jobs.Start(slot);
    }
    ui::Control& Number() { return Main("Number"); }

    int Prompts() const { return sound.Count("prompt"); }
    // The hot key's action hides the table.
    int HotKeys() { return table().hiddenByHotKey ? 1 : 0; }
};

TEST_F(Countdown, TurnCountdownTurnsRedWithThePromptForItsLastFiveSeconds) {
    StartSlot(table::kTurnCountdownSlot, 7);
    fake.loop.Advance(999);
    EXPECT_EQ(table().countdown, 7);
    fake.loop.Advance(1);
    EXPECT_EQ(Number().caption(), "6");
    EXPECT_EQ(Number().colour(), ui::kGreen);
    EXPECT_EQ(Prompts(), 0);
    fake.loop.Advance(1000);
    EXPECT_EQ(Number().caption(), "5");
    EXPECT_EQ(Number().colour(), ui::kRed);
    EXPECT_EQ(Prompts(), 1);
    fake.loop.Advance(5000);
    EXPECT_EQ(Number().caption(), "0");
    EXPECT_EQ(Number().colour(), ui::kRed);
    EXPECT_EQ(Prompts(), 6);  // once a second from 5 down to 0
    EXPECT_TRUE(transport().jobs.Enabled(table::kTurnCountdownSlot));
}

TEST_F(Countdown, ContinueCountdownChangesColourWithoutThePrompt) {
    StartSlot(table::kContinueCountdownSlot, 7);
    fake.loop.Advance(1000);
    EXPECT_EQ(Number().caption(), "6");
    EXPECT_EQ(Number().colour(), ui::kGreen);
    fake.loop.Advance(1000);
    EXPECT_EQ(Number().caption(), "5");
    EXPECT_EQ(Number().colour(), ui::kRed);
    EXPECT_EQ(Prompts(), 0);
}

TEST_F(Countdown, CountdownsWaitForAnAcceptedLogin) {
    table().loginAccepted = false;
    StartSlot(table::kTurnCountdownSlot, 3);
    fake.loop.Advance(5000);
    EXPECT_EQ(table().countdown, 3);
    EXPECT_EQ(Count(net::cmd::kStake), 0);
}

struct ExpiryCase {
    const char* what;
    std::uint8_t mySeat;
    int bankerSeat;
    bool stakingOpen;
    double maxStake;
    bool autoMode;
    int threshold;
    int stakes;      // default stakes written
    int stakeCount;  // bytes 12..15 of that stake
    int countdownAfter;
    int hotKeys;
};

class TurnExpiry : public Countdown, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(TurnExpiry, SendsOneDefaultStakeForAStakerOnly) {
    const ExpiryCase& c = GetParam();
    table().SetMySeat(c.mySeat);
    table().bankerSeat = c.bankerSeat;
    table().stakingOpen = c.stakingOpen;
    table().maxStake = c.maxStake;
    table().autoMode = c.autoMode;
    table().autoPlayThreshold = c.threshold;
    Main("lblTiaoShu").SetCaption("7");
    Main("lblYZcoin").SetCaption("700");
    Main("Operation", 1).SetVisible(true);
    StartSlot(table::kTurnCountdownSlot, 1);

    fake.loop.Advance(1000);  // 1 -> 0
    EXPECT_EQ(Count(net::cmd::kStake), 0);
    fake.loop.Advance(1050);  // expired, and a tick to write what it queued
    EXPECT_FALSE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    EXPECT_FALSE(Number().visible());
    EXPECT_FALSE(Main("Time_Img").visible());
    EXPECT_FALSE(Main("Operation", 1).visible());
    EXPECT_EQ(table().countdown, c.countdownAfter);
    EXPECT_EQ(HotKeys(), c.hotKeys);

    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(static_cast<int>(stakes.size()), c.stakes);
    if (c.stakes == 1) {
        net::Packet expected = net::Packet::FromSeat(net::cmd::kStake, c.mySeat);
        expected[8] = 2;
        expected.PutBigEndian(12, 4, static_cast<std::uint64_t>(c.stakeCount));
        EXPECT_EQ(stakes[0], expected);
    }
    if (c.stakingOpen) {
        EXPECT_EQ(Main("lblTiaoShu").caption(), "0");
        EXPECT_EQ(Main("lblYZcoin").caption(), "");
    }
    // Exactly one: the expired countdown stays off.
    fake.loop.Advance(20000);
    EXPECT_EQ(Count(net::cmd::kStake), c.stakes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnExpiry,
    ::testing::Values(
        ExpiryCase{"staker", 2, 1, true, 500, false, 0, 1, 1, 10, 0},
        ExpiryCase{"staker_without_maximum", 4, 1, true, 0, false, 0, 1, 0, 10, 0},
        ExpiryCase{"banker", 1, 1, true, 500, false, 0, 0, 0, 10, 0},
        ExpiryCase{"staking_closed", 2, 1, false, 500, false, 0, 0, 0, 10, 0},
        ExpiryCase{"automatic_mode", 2, 1, true, 500, true, 0, 1, 1, 1, 0},
        // The hot key itself sets the turn length to 0, which the countdown then takes.
        ExpiryCase{"threshold_reached", 2, 1, true, 500, false, 1, 1, 1, 0, 1}),
    [](const auto& test) { return std::string(test.param.what); });

// The player's click ends the decision: exactly one command 4, and the countdown, when it
// would have run out, answers nothing more.
TEST_F(Countdown, ABankersClickEndsTheDecisionWithOneAnswer) {
    table().SetMySeat(2);
    table().bankerSeat = 2;
    table().bankDecisionPending = true;
    table().countdown = 5;
    Main("imgqieguo", 0).SetVisible(true);
    Main("imgqieguo", 0).SetEnabled(true);
    fake.loop.Advance(1050);
    Call([&] { client->Click("MainForm", "imgqieguo", 0); });  // gives the bank up
    fake.loop.Advance(10000);
    const auto decisions = Written(net::cmd::kBankDecision);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0][9], 1) << "the player's own answer, not the default";
    EXPECT_FALSE(table().bankDecisionPending);
    EXPECT_FALSE(Number().visible());
}

// The end of the game closes a decision still open without an answer, and the continue
// countdown then takes its full fifteen seconds.
TEST_F(Countdown, TheEndOfTheGameClosesAnOpenDecisionWithoutAnAnswer) {
    table().SetMySeat(2);
    table().bankerSeat = 2;
    table().bankDecisionPending = true;
    table().countdown = 5;
    fake.loop.Advance(1050);
    net::Packet end = ServerFrame(net::cmd::kSettlement);
    end[16] = 2;
    fake.socket.InjectFrame(end);
    fake.loop.Advance(100);
    ASSERT_TRUE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    EXPECT_FALSE(table().bankDecisionPending);
    const auto ended = fake.loop.NowMs();
    while (Count(net::cmd::kLeaveOrContinue) == 0 && fake.loop.NowMs() - ended < 30000)
        fake.loop.Advance(50);
    EXPECT_GE(fake.loop.NowMs() - ended, 15000) << "the continue countdown runs its full time";
    EXPECT_EQ(Count(net::cmd::kBankDecision), 0);
}

TEST_F(Countdown, ABankerWhoDoesNotDecideKeepsTheBank) {
    Event([&] {
        table().SetMySeat(2);
        table().bankerSeat = 2;
        table().bankDecisionPending = true;
        table().countdown = 2;
    });
    Main("imgqieguo", 0).SetVisible(true);
    Main("imgqieguo", 1).SetVisible(true);
    // The check itself switches the turn countdown on, without restarting its second.
    fake.loop.Advance(50);
    EXPECT_TRUE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    for (int ms = 0; ms < 2100 && table().countdown > 0; ms += 50) fake.loop.Advance(50);
    ASSERT_EQ(table().countdown, 0);
    EXPECT_EQ(Count(net::cmd::kBankDecision), 0);
    fake.loop.Advance(100);  // the next tick's check queues it, the one after writes it
    const auto decisions = Written(net::cmd::kBankDecision);
    ASSERT_EQ(decisions.size(), 1u);
    net::Packet keep = net::Packet::FromSeat(net::cmd::kBankDecision, 2);
    keep[8] = 2;
    keep[9] = 2;
    EXPECT_EQ(decisions[0], keep);
    EXPECT_FALSE(table().bankDecisionPending);
    EXPECT_FALSE(Main("imgqieguo", 0).visible());
    EXPECT_FALSE(Main("imgqieguo", 1).enabled());
    EXPECT_FALSE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    fake.loop.Advance(10000);
    EXPECT_EQ(Count(net::cmd::kBankDecision), 1);
    EXPECT_EQ(Count(net::cmd::kStake), 0);
}

struct ContinueCase {
    const char* what;
    bool prepared;
};

class ContinueExpiry : public Countdown, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueExpiry, SendsTheContinueFrameOnce) {
    table().SetMySeat(8);
    table().tablePrepared = GetParam().prepared;
    StartSlot(table::kContinueCountdownSlot, 1);
    fake.loop.Advance(1000);
    EXPECT_EQ(Number().caption(), "0");
    fake.socket.Inject(QByteArray(100, '\1'));  // part of a frame from the last game
    fake.loop.Advance(1000);
    EXPECT_FALSE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    EXPECT_FALSE(Number().visible());
    EXPECT_TRUE(table().tablePrepared);
    // Preparing the table drops the whole frames either queue held; the bytes of a frame
    // still arriving stay, so that the stream is cut where the server cut it.
    EXPECT_EQ(transport().recvRing.Fill(), 100);
    if (!GetParam().prepared) {
        EXPECT_TRUE(table().buttonLocked[2]);
        EXPECT_EQ(Main("AnNiu", 2).sprite(), client->context().sprites.ButtonNormal(2, true));
    }
    fake.loop.Advance(50);
    const auto frames = Written(net::cmd::kLeaveOrContinue);
    ASSERT_EQ(frames.size(), 1u);
    net::Packet expected = net::Packet::FromSeat(net::cmd::kLeaveOrContinue, 8);
    expected[15] = 1;
    EXPECT_EQ(frames[0], expected);
    fake.loop.Advance(20000);
    EXPECT_EQ(Count(net::cmd::kLeaveOrContinue), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContinueExpiry,
                         ::testing::Values(ContinueCase{"unprepared", false},
                                           ContinueCase{"prepared", true}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace kestra::test
