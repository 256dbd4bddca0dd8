// A hand from the table's side: it starts, staking opens and stakes are reported, the banker may
// give up the bank, the hand is revealed and settled, and the game ends.
#include "rules/Tiles.h"
#include "support/ClientFixture.h"
#include "support/HandFrames.h"
#include "table/PumpJobs.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

// Each test starts logged in with all four positions named. Position p of table().seats holds the
// p-th name and mask: 0 is me, 1 left, 2 opposite and 3 right, the same indices the Main(..., p)
// lookups use.
class Hand : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        const char* names[] = {"me", "lefty", "oppo", "righty"};
        const int masks[] = {kMe, kLeft, kOpposite, kRight};
        for (int p = 0; p < 4; ++p)
            table().seats[p] = {names[p], static_cast<std::uint8_t>(masks[p])};
    }
    // Delivers a frame and lets the client run until it has handled it, pauses included.
    void Receive(const net::Packet& frame, int ms = 20000) {
        // Tests that pass 100 ms read the state before countdowns and pump jobs fire, while the 20
        // s default lets them run.
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(ms);
    }
    std::int64_t Now() const { return fake.loop.NowMs(); }
    ui::Window& Details() { return ui::SideWindow(client->scene(), "frmMingXi"); }
};

TEST_F(Hand, FirstHandOfAShuffleShowsTheBankerBuildsTheWallAndDeals) {
    // The last argument is the zero-based hand index, so 0 gives handNumber 1, and the second
    // argument is the stake unit.
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    EXPECT_TRUE(table().inGame);
    EXPECT_TRUE(table().buttonLocked[2]);
    EXPECT_EQ(table().handNumber, 1);
    EXPECT_EQ(table().stakeUnit, 10);
    EXPECT_EQ(fake.lobby.Codes().back(), 1127u);
    EXPECT_EQ(Main("speak2", 1).sprite(), 7);
    EXPECT_TRUE(Main("speak2", 1).visible());
    // Position 1 is the left player, the banker here, whose caption shows the third argument,
    // 5000.
    EXPECT_EQ(Main("Cash", 1).caption(), QString::fromUtf8("5000金币"));
    // 300 equals the fourth argument, 30, times the stake unit, 10.
    EXPECT_EQ(Main("lblCaiChi").caption(), "300");
    EXPECT_EQ(table().jackpotCoins, 300);
    // The pool's coins came from the banker and lie on the table.
    EXPECT_GT(table().coinSprites, 0);
    // All forty tiles are on the table and group 0 went to the four positions.
    for (int i : {0, 7, 8, 39}) EXPECT_TRUE(Main("back_kst", i).visible()) << i;
    // Groups are eight tiles wide, so group 0 is indices 0 to 7, while 8 and 39 lie in undealt
    // groups still on the table.
    EXPECT_EQ(Main("back_kst", 2).sprite(), 401);
    EXPECT_EQ(Main("back_kst", 6).sprite(), 403);
}

TEST_F(Hand, NoKeepAliveFlowsOnceAHandHasStarted) {
    // Six idle seconds let at least one keep-alive go out, giving a count to compare against.
    fake.loop.Advance(6000);
    const int before = Count(net::cmd::kKeepAlive);
    EXPECT_GE(before, 1);
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    fake.loop.Advance(20000);
    EXPECT_EQ(Count(net::cmd::kKeepAlive), before);
}

TEST_F(Hand, ALaterHandHidesTheGroupsAlreadyPlayedAndDealsItsOwn) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    const int coins = table().coinSprites;
    // Hand index 2 hides groups 0 and 1 (indices 0 to 15) and deals group 2.
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 2));
    EXPECT_EQ(table().handNumber, 3);
    for (int i = 0; i <= 15; ++i) EXPECT_FALSE(Main("back_kst", i).visible()) << i;
    // Group 2 (16 to 23) is dealt again after the earlier groups were hidden.
    EXPECT_TRUE(Main("back_kst", 16).visible());
    EXPECT_TRUE(Main("back_kst", 17).visible());
    // Index 18 is the third tile of group 2, the same offset as index 2 in group 0.
    EXPECT_EQ(Main("back_kst", 18).sprite(), 401);
    EXPECT_EQ(table().coinSprites, coins);  // the pool only flies in at the first hand
    EXPECT_TRUE(Main("speak2", 1).visible());
}

TEST_F(Hand, AHandStartOutsideTheWallOrSixteenBitsIsDroppedWhole) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    const QString pool = Main("lblCaiChi").caption();
    // A stake unit beyond 16 bits, or a hand past the wall's fifth group.
    for (const net::Packet& frame :
         {HandStartFrame(kRight, 40000, 900, 1, 1), HandStartFrame(kRight, 10, 900, 1, 5)}) {
        // Each rejected frame also names a new banker and coin count, so every field is checked to
        // show none was applied.
        Receive(frame);
        EXPECT_EQ(table().stakeUnit, 10);
        EXPECT_EQ(table().handNumber, 1);
        EXPECT_EQ(table().bankerSeat, kLeft);
        EXPECT_EQ(Main("lblCaiChi").caption(), pool);
    }
    // The largest values still accepted.
    Receive(HandStartFrame(kRight, 32767, 900, 1, 4));
    EXPECT_EQ(table().stakeUnit, 32767);
    EXPECT_EQ(table().handNumber, 5);
    for (int i = 0; i <= 32; ++i) EXPECT_FALSE(Main("back_kst", i).visible()) << i;
}

TEST_F(Hand, StakingOpensWithTheConfirmButtonOnlyInTheFirstHand) {
    for (int hand : {0, 1}) {
        Receive(HandStartFrame(kLeft, 10, 5000, 30, hand));
        // My mask's entry, 300, becomes maxStake. The 100 ms advance reads the state before the
        // turn countdown expires.
        Receive(StakingFrame({{kOpposite, 50}, {kMe, 300}, {kRight, 70}}), 100);
        EXPECT_EQ(table().maxStake, 300);
        EXPECT_EQ(Main("lblMax").caption(), "300");
        EXPECT_TRUE(table().stakingOpen);
        EXPECT_TRUE(table().stakeUnsent);
        EXPECT_TRUE(Main("Operation", 1).visible());
        EXPECT_EQ(Main("Operation", 2).visible(), hand == 1) << "hand " << hand;
        EXPECT_TRUE(Main("ImgNum", 5).enabled());
        EXPECT_TRUE(Main("Number").visible());
        EXPECT_EQ(Main("Number").colour(), ui::kGreen);
        EXPECT_EQ(Main("Time_Img").left(), 660);
        EXPECT_EQ(Main("Time_Img").top(), 585);
        EXPECT_EQ(Main("Number").left(), 660 + 48);
        EXPECT_TRUE(transport().jobs.Enabled(table::kTurnCountdownSlot));
        Receive(StakeReport(kMe, 2, 1));  // let the hand's countdown run out
    }
}

TEST_F(Hand, WhenTheCountdownRunsOutThePumpStakesForThePlayer) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    Receive(StakingFrame({{kMe, 300}}), 100);
    EXPECT_EQ(table().countdown, 10);
    // 12.5 s outlasts the ten-second countdown, after which the pump has written exactly one
    // stake.
    fake.loop.Advance(12500);
    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(stakes.size(), 1u);
    EXPECT_EQ(stakes[0][6], kMe);
    EXPECT_EQ(stakes[0][8], 2);
    EXPECT_EQ(stakes[0][15], 1);
    EXPECT_FALSE(Main("Operation", 1).visible());
}

TEST_F(Hand, TheBankerIsOfferedNoStake) {
    // The staking frame lists only the other three masks, so no controls, countdown job or stake
    // frame should appear.
    Receive(HandStartFrame(kMe, 10, 5000, 30, 1));
    Receive(StakingFrame({{kLeft, 50}, {kOpposite, 50}, {kRight, 50}}));
    EXPECT_FALSE(table().stakingOpen);
    EXPECT_FALSE(Main("Operation", 1).visible());
    EXPECT_FALSE(Main("Operation", 2).visible());
    EXPECT_FALSE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    EXPECT_EQ(Count(net::cmd::kStake), 0);
}

TEST_F(Hand, APlayerWithoutCoinsToStakeIsToldSoForThreeSeconds) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 1));
    Receive(StakingFrame({{kMe, 0}}), 100);
    ui::Window& message = ui::SideWindow(client->scene(), "ChuPai");
    EXPECT_TRUE(message.visible());
    EXPECT_EQ(message.At("Label2").caption(), QString::fromUtf8("您的金币不够下注！"));
    // The three-second countdown covers the message; 4.5 s later the pump has written one stake.
    EXPECT_EQ(table().countdown, 3);
    EXPECT_FALSE(Main("Operation", 1).visible());
    fake.loop.Advance(4500);
    ASSERT_EQ(Count(net::cmd::kStake), 1);
    EXPECT_EQ(Written(net::cmd::kStake)[0][15], 0);  // nothing to stake
}

TEST_F(Hand, StakesReportedByTheServerFillThePoolAndTheLabels) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 1));
    const int coins = table().coinSprites;
    // Kind 1 puts a text caption on the label and adds nothing to the pool.
    Receive(StakeReport(kOpposite, 1));
    EXPECT_EQ(Main("Cash_other2").caption(), QString::fromUtf8("   端锅"));
    EXPECT_EQ(table().jackpotCoins, 300);
    EXPECT_EQ(table().coinSprites, coins);
    // Amount 20 at stake unit 10 adds 200, taking the pool from 300 to 500.
    Receive(StakeReport(kRight, 2, 20));
    EXPECT_EQ(Main("Cash_other3").caption(), "20");
    EXPECT_EQ(table().jackpotCoins, 500);
    EXPECT_EQ(Main("lblCaiChi").caption(), "500");
    EXPECT_GT(table().coinSprites, coins);
    // My own stake echoed back changes no label of the others but fills the pool.
    const QString left = Main("Cash_other1").caption();
    // 5 × 10 = 50 takes the pool from 500 to 550.
    Receive(StakeReport(kMe, 2, 5));
    EXPECT_EQ(table().jackpotCoins, 550);
    EXPECT_EQ(Main("Cash_other1").caption(), left);
}

TEST_F(Hand, ABankerGivingUpShowsHisBubbleAndClearsTheWall) {
    const std::pair<int, int> cases[] = {{kLeft, 814}, {kOpposite, 816}, {kRight, 815}};
    for (auto [banker, bubble] : cases) {
        Receive(HandStartFrame(banker, 10, 5000, 30, 1));
        net::Packet giveUp = ServerFrame(net::cmd::kBankDecision);
        // Byte 9 set to 1 is the banker giving up the bank.
        giveUp[9] = 1;
        Receive(giveUp, 100);
        const int p = banker == kLeft ? 1 : banker == kOpposite ? 2 : 3;
        EXPECT_EQ(Main("speak2", p).sprite(), bubble);
        EXPECT_TRUE(Main("speak2", p).visible());
        for (int i = 1; i < 40; ++i) EXPECT_FALSE(Main("back_kst", i).visible()) << i;
    }
}

TEST_F(Hand, ResultTurnsTheBankerOverFirstThenEachStakerAfterTwoSeconds) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    table().maxStake = 300;  // I could stake, so the verdicts are shown
    const std::int64_t start = Now();
    // Each entry holds the seat mask, coins, two tiles, a verdict, a figure that the details
    // window shows times the stake unit, and whether the player staked. The first argument is the
    // server's pool.
    fake.socket.InjectFrame(ResultFrame(28, {{kMe, 1200, 1, 4, 1, 7, true},
                                             {kLeft, 5000, 2, 8, 0, 0, false},
                                             {kOpposite, 800, 9, 9, 2, 3, true},
                                             {kRight, 999, 0, 0, 2, 0, false}}));
    // Only 100 ms is advanced here, so the elapsed time checked next must come from the handler's
    // own pauses, 7500 ms at least.
    fake.loop.Advance(100);
    // The handler's own pauses: 1.5 s after the banker, then 2 s face down and 1 s after each
    // of the two stakers.
    EXPECT_GE(Now() - start, 1500 + 2 * (2000 + 1000));
    EXPECT_EQ(Main("result", 1).caption(), "Kestra");
    EXPECT_TRUE(Main("result", 1).visible());
    EXPECT_EQ(Main("back_kst", 2).sprite(), 420 + 2);

    EXPECT_EQ(Main("result", 0).caption(), QString::fromUtf8("5点"));
    // My tiles 1 and 4 show as 410 plus the tile and total 5 points, while the opposite's 9 and 9
    // make a pair.
    EXPECT_EQ(Main("back_kst", 0).sprite(), 411);
    EXPECT_EQ(Main("back_kst", 1).sprite(), 414);
    EXPECT_EQ(Main("result", 2).caption(), QString::fromUtf8("一对9"));
    EXPECT_FALSE(Main("result", 3).visible());  // did not stake
    EXPECT_EQ(Main("Cash", 0).caption(), QString::fromUtf8("1200金币"));
    EXPECT_EQ(Main("Speak", 0).sprite(), 4);  // won
    EXPECT_EQ(Main("Speak", 2).sprite(), 2);  // lost
    EXPECT_FALSE(Main("Speak", 3).visible());
    EXPECT_FALSE(Main("Speak", 1).visible());  // the banker gets no bubble
    // My figure 7 × 10 gives 70; the opposite's 3 × 10 gives 30, shown negative after a loss.
    EXPECT_EQ(Details().At("labCoin", 0).caption(), "   70");
    EXPECT_EQ(Details().At("labName", 0).caption(), "  me");
    EXPECT_EQ(Details().At("labCoin", 2).caption(), "   -30");
    EXPECT_EQ(Details().At("labName", 2).caption(), "  oppo");
    // 280 is the first argument, 28, times the stake unit.
    EXPECT_EQ(Main("lblCaiChi").caption(), "280");  // the server's figure at the end
    EXPECT_TRUE(table().myTiles.dealt);
    EXPECT_EQ(table().myTiles.wallIndex[0], 0);
}

TEST_F(Hand, APlayerWhoCouldNotStakeSeesNoVerdicts) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    Receive(StakingFrame({{kMe, 0}}));
    Receive(ResultFrame(28, {{kOpposite, 800, 9, 9, 1, 3, true}}));
    EXPECT_TRUE(Main("Speak", 2).visible());
    EXPECT_EQ(Main("Speak", 2).sprite(), -1);
}

TEST_F(Hand, APayoutThatEmptiesThePoolShowsZeroUntilTheServersFigure) {
    // The pool is 3 × 10 = 30, while the opposite's figure of 5 is 50 at this stake unit.
    Receive(HandStartFrame(kLeft, 10, 5000, 3, 0));
    fake.socket.InjectFrame(ResultFrame(0, {{kOpposite, 800, 9, 9, 1, 5, true}}));
    fake.loop.Advance(1600 + 2000);  // the tiles turn over, then the payout
    EXPECT_EQ(Main("lblCaiChi").caption(), "0");
    // The server's figure is also 0, so the caption stays 0 and no coin sprites remain.
    fake.loop.Advance(20000);
    EXPECT_EQ(Main("lblCaiChi").caption(), "0");
    EXPECT_EQ(table().coinSprites, 0);
}

TEST_F(Hand, TheBankDecisionIsOfferedFromTheBankersSecondHandAndKeptByDefault) {
    for (int hand : {0, 1}) {
        Receive(HandStartFrame(kMe, 10, 5000, 30, hand));
        // With me as banker, the keep-or-give-up choice shows only after the result of hand index
        // 1.
        Receive(ResultFrame(30, {{kLeft, 800, 1, 2, 2, 3, true}}), 100);
        EXPECT_EQ(Main("imgqieguo", 0).visible(), hand == 1) << "hand " << hand;
    }
    EXPECT_EQ(Main("imgqieguo", 0).left(), 700);
    EXPECT_EQ(Main("imgqieguo", 1).top(), 570);
    EXPECT_EQ(Count(net::cmd::kBankDecision), 0);
    // Nobody chose: when the five seconds are up the pump keeps the bank.
    fake.loop.Advance(7000);
    const auto kept = Written(net::cmd::kBankDecision);
    ASSERT_EQ(kept.size(), 1u);
    // The client writes 2 in byte 9, where the server's give-up frame carried 1.
    EXPECT_EQ(kept[0][8], 2);
    EXPECT_EQ(kept[0][9], 2);
    EXPECT_FALSE(Main("imgqieguo", 0).visible());
}

TEST_F(Hand, NoBankDecisionWithAnEmptyPool) {
    for (int hand : {0, 1}) {
        Receive(HandStartFrame(kMe, 10, 5000, 30, hand));
        // A reported pool of 0 suppresses the offer even at hand index 1.
        Receive(ResultFrame(0, {{kLeft, 800, 1, 2, 2, 3, true}}));
    }
    EXPECT_FALSE(table().bankDecisionPending);
    EXPECT_FALSE(Main("imgqieguo", 0).visible());
}

TEST_F(Hand, AResultWithoutAHandStartSettlesWithoutTiles) {
    // With no hand start there are no tiles, yet coin captions still come from the entries.
    Receive(ResultFrame(10, {{kOpposite, 800, 9, 9, 1, 3, true}, {kMe, 900, 0, 0, 2, 1, true}}));
    EXPECT_EQ(Main("Cash", 2).caption(), QString::fromUtf8("800金币"));
    EXPECT_FALSE(Main("result", 2).visible());
    EXPECT_EQ(client->scene().main().Find("back_kst", -8), nullptr);
}

TEST_F(Hand, TheEndOfTheGameClearsTheTableAndOpensTheContinueCountdown) {
    Receive(HandStartFrame(kLeft, 10, 5000, 30, 0));
    Receive(StakingFrame({{kMe, 300}}), 100);
    net::Packet end = ServerFrame(net::cmd::kSettlement);
    // Byte 15 set to 1 marks the end of the game.
    end[15] = 1;
    Receive(end, 100);
    EXPECT_EQ(table().coinSprites, 0);
    EXPECT_FALSE(Main("back_kst", 0).visible());
    EXPECT_EQ(Main("Cash_other2").caption(), "0");
    EXPECT_FALSE(transport().jobs.Enabled(table::kTurnCountdownSlot));
    EXPECT_TRUE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    EXPECT_EQ(Main("Number").caption(), "15");
    EXPECT_FALSE(table().inGame);
    EXPECT_FALSE(table().buttonLocked[2]);
    // 16.5 s passes the 15-second continue countdown, after which one continue frame is written.
    fake.loop.Advance(16500);
    const auto continues = Written(net::cmd::kLeaveOrContinue);
    ASSERT_EQ(continues.size(), 1u);
    EXPECT_EQ(continues[0][15], 1);
}

}  // namespace
}  // namespace kestra::test
