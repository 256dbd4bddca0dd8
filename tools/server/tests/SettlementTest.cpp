/*
 * Checks the pure settlement rules against tables of cases traced by hand and against random
 * rounds. StakeLimit, PayWinners, SettleSeat and LevelFor each get their own tests. The randomized
 * test checks that paying winners only moves coins out of the pool and never creates any. The
 * fixed-seed DealRandom makes every run draw the same rounds.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "DealRandom.h"
#include "Settlement.h"

namespace kestra::server {
namespace {

TEST(StakeLimit, IsWhatTheCoinsCoverButNeverMoreThanThePool) {
    struct Case {
        Coins coins, unit, pool, limit;
    };
    // In these cases the limit is the coins divided by the unit, capped at the pool. For example,
    // 5050 / 100 = 50 against a pool of 100. Zero or negative coins give 0.
    const Case cases[] = {
        {10000, 100, 100, 100}, {5050, 100, 100, 50}, {99, 100, 100, 0},
        {10000, 100, 0, 0},     {0, 100, 100, 0},     {-5, 100, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StakeLimit(c.coins, c.unit, c.pool), c.limit);
}

TEST(PayWinners, PaysTwiceTheStakeInOrderWhileThePoolLasts) {
    // Pool of 100 units after three stakes of 30, 40 and 50 went in: 220.
    const HandPayout all = PayWinners(220, {{1, 30, true}, {2, 40, false}, {3, 50, true}});
    // Winners 1 and 3 take 2 × 30 and 2 × 50, so 220 − 160 = 60 stays. The losing stake of 40
    // remains in the pool.
    EXPECT_EQ(all.paid, (std::vector<Coins>{60, 0, 100}));
    EXPECT_EQ(all.poolAfter, 60);

    // A pool that cannot pay everyone: the first winner in order is paid in full.
    const HandPayout short_ = PayWinners(150, {{1, 50, true}, {2, 50, true}, {3, 50, true}});
    // The first winner takes 100 and leaves 50. The second winner gets only those 50, and the
    // third gets nothing.
    EXPECT_EQ(short_.paid, (std::vector<Coins>{100, 50, 0}));
    EXPECT_EQ(short_.poolAfter, 0);

    const HandPayout none = PayWinners(80, {{1, 0, true}, {2, 20, false}});
    // A winner who staked nothing is paid 2 × 0, so the pool of 80 is untouched.
    EXPECT_EQ(none.paid, (std::vector<Coins>{0, 0}));
    EXPECT_EQ(none.poolAfter, 80);
}

TEST(PayWinners, NeverCreatesCoins) {
    DealRandom random(7);
    for (int round = 0; round < 500; ++round) {
        const Coins opening = random.Below(300);
        std::vector<StakeLine> lines;
        Coins pool = opening;
        for (int s = 1; s < 4; ++s) {
            // Each stake is at most the opening pool, so winners can overdraw it and exercise the
            // partial-payment path.
            const Coins stake = random.Below(opening + 1);
            pool += stake;
            lines.push_back({s, stake, random.Below(2) == 1});
        }
        const HandPayout payout = PayWinners(pool, lines);
        const Coins paid = std::accumulate(payout.paid.begin(), payout.paid.end(), Coins{0});
        EXPECT_GE(payout.poolAfter, 0);
        EXPECT_EQ(paid + payout.poolAfter, pool);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_LE(payout.paid[i], 2 * lines[i].stake);
    }
}

TEST(SettleSeat, TakesThreePercentOfAGainAndNothingOfALoss) {
    struct Case {
        Coins start, end, gross, net, cut;
        Outcome outcome;
    };
    // The cut is 3% of a gain rounded down. For 34, that is 1.02, so the cut is 1 and net is 33. A
    // loss is never cut.
    const Case cases[] = {
        {100000, 101000, 1000, 970, 30, Outcome::Won},
        {100000, 100033, 33, 33, 0, Outcome::Won},  // 3% of 33 rounds down to nothing
        {100000, 100034, 34, 33, 1, Outcome::Won},
        {100000, 98500, 1500, 1500, 0, Outcome::Lost},
        {100000, 100000, 0, 0, 0, Outcome::Even},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        const SeatSettlement s = SettleSeat(c.start, c.end);
        EXPECT_EQ(s.gross, c.gross);
        EXPECT_EQ(s.net, c.net);
        EXPECT_EQ(s.cut, c.cut);
        EXPECT_EQ(s.outcome, c.outcome);
        EXPECT_EQ(s.gross - s.net, s.cut);
    }
}

TEST(SettleSeat, ConservesCoinsExceptForTheCut) {
    // Four seats whose results sum to zero: after the cut the table holds exactly the cut less.
    const Coins start[4] = {100000, 50000, 20000, 75000};
    const Coins delta[4] = {12345, -3000, -9345, 0};
    Coins before = 0, after = 0, cuts = 0;
    for (int s = 0; s < 4; ++s) {
        const SeatSettlement r = SettleSeat(start[s], start[s] + delta[s]);
        before += start[s];
        after += start[s] + delta[s] - r.cut;
        cuts += r.cut;
    }
    // Only the 12345 gain is cut, giving 370. The losses and the even seat add nothing.
    EXPECT_EQ(cuts, 12345 * 3 / 100);
    EXPECT_EQ(before, after + cuts);
}

TEST(LevelFor, RunsFromOneToForty) {
    struct Case {
        Coins coins;
        int level;
    };
    // The cases show clamping at 1 below and at 40 above. 5000 is the first coin count at level 2.
    const Case cases[] = {{-1, 1},      {0, 1},       {4999, 1},       {5000, 2},
                          {100000, 21}, {195000, 40}, {1000000000, 40}};
    for (const Case& c : cases) EXPECT_EQ(LevelFor(c.coins), c.level);
}

}  // namespace
}  // namespace kestra::server
