/*
 * Checks that HandLine turns one HandReport into a single text line: a header with the game, the
 * hand out of the hands per game and the banker's account, then one clause per human seat, joined
 * by "; ". Each case starts from the AliceStakes report and changes only what it is about, so each
 * expected string differs from the first only where that change reaches.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Summary.h"
#include "Table.h"

namespace kestra::server {
namespace {

// A hand of the first game at a table of alice (seat 0) and three bots, bot1 banking.
HandReport AliceStakes(Coins stake, Coins change, Coins coins) {
    HandReport r;
    r.game = 1;
    r.hand = 2;
    r.handsPerGame = 4;
    r.banker = 1;
    const char* accounts[] = {"alice", "bot1", "bot2", "bot3"};
    for (int s = 0; s < kSeats; ++s) r.seats[s].account = QString::fromLatin1(accounts[s]);
    // The aggregate fills human, account, stake, change and coins in that order; giving bot1 the
    // opposite change keeps the hand's changes summing to zero.
    r.seats[0] = {true, QStringLiteral("alice"), stake, change, coins};
    r.seats[1].change = -change;
    return r;
}

TEST(HandLine, TellsEachHumansStakeResultAndCoins) {
    HandReport aliceBanks = AliceStakes(0, -700, 99300);
    aliceBanks.game = 3;
    aliceBanks.hand = 16;
    aliceBanks.handsPerGame = 16;
    // With alice banking, her clause shows the word banker in place of a stake, and the header
    // names her.
    aliceBanks.banker = 0;

    HandReport twoHumans = AliceStakes(100, 100, 100100);
    twoHumans.banker = 3;
    twoHumans.seats[3] = {true, QStringLiteral("bob"), 0, -300, 50000};
    // A bot seat with a stake and a win stays out of the expected line: only seats marked human
    // get a clause.
    twoHumans.seats[2] = {false, QStringLiteral("bot2"), 200, 200, 1000200};

    // With no seat marked human, the line shrinks to the header alone.
    HandReport onlyStandIns = AliceStakes(100, -100, 99900);
    onlyStandIns.seats[0].human = false;  // a bot plays out the game of a departed human

    const struct {
        const char* what;
        HandReport report;
        const char* line;
    } cases[] = {
        {"won", AliceStakes(300, 300, 100300),
         "game 1 hand 2/4 banker=bot1: alice stake=300 result=+300 coins=100300"},
        {"lost", AliceStakes(300, -300, 99700),
         "game 1 hand 2/4 banker=bot1: alice stake=300 result=-300 coins=99700"},
        {"paid back only part of a winning stake", AliceStakes(300, -100, 99900),
         "game 1 hand 2/4 banker=bot1: alice stake=300 result=-100 coins=99900"},
        {"no stake", AliceStakes(0, 0, 100000),
         "game 1 hand 2/4 banker=bot1: alice stake=0 result=0 coins=100000"},
        {"banking", aliceBanks,
         "game 3 hand 16/16 banker=alice: alice banker result=-700 coins=99300"},
        {"two humans, one banking", twoHumans,
         "game 1 hand 2/4 banker=bob: alice stake=100 result=+100 coins=100100; "
         "bob banker result=-300 coins=50000"},
        {"no human left", onlyStandIns, "game 1 hand 2/4 banker=bot1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString line = HandLine(c.report);
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        // Every case, the two-human one included, must stay on one line.
        EXPECT_FALSE(line.contains('\n'));
    }
}

}  // namespace
}  // namespace kestra::server
