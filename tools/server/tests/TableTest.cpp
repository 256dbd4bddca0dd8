/*
 * Drives a Table through whole games under a ManualScheduler, so every wait and pause passes only
 * when a test advances the clock or runs it until a condition holds. RecordingSink stands in for
 * the connections: it keeps every frame delivered to each seat, along with disconnects, retired
 * profiles, hand reports and settlements, and tests read frames back by code and byte offset. Each
 * test builds a table with Make, seats humans with Sit and either marks them ready or lets the
 * ready wait do it, while bots fill the other seats. Coin checks add the house take and the
 * retired profiles to the coins at the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

#include <QStringList>

#include "ManualScheduler.h"
#include "Summary.h"
#include "Table.h"
#include "net/PacketReader.h"
#include "text/Gbk.h"

namespace kestra::server {
namespace {

using net::Packet;
using net::ReadBigEndian;
using net::ReadLittleEndian;
using testing::ManualScheduler;

class RecordingSink : public TableSink {
public:
    // Frames are kept per seat in delivery order, so tests can check which code follows which and
    // pair the nth result frame with the nth hand report.
    void Deliver(int seat, const Packet& p) override { frames[seat].push_back(p); }
    void Disconnect(int seat) override { disconnected.push_back(seat); }
    void Retire(const Profile& profile) override { retired.push_back(profile); }
    void Note(const QString&) override {}
    void HandSettled(const HandReport& report) override { hands.push_back(report); }
    // Records the table's game count at the moment a settlement is announced, or -1 when no
    // counter was set, so a test can check that the count has already gone up by then.
    void GameSettled() override { settledAt.push_back(gamesPlayed ? gamesPlayed() : -1); }

    // Checks contains before at, so asking about a seat that got nothing gives an empty list
    // without adding that seat to the map.
    std::vector<Packet> Of(int seat, std::uint8_t code) const {
        std::vector<Packet> out;
        if (!frames.contains(seat)) return out;
        for (const Packet& p : frames.at(seat))
            if (p.code() == code) out.push_back(p);
        return out;
    }
    // Codes of every frame to one seat, in order, for checks on which frame follows which.
    std::vector<std::uint8_t> Codes(int seat) const {
        std::vector<std::uint8_t> out;
        if (frames.contains(seat))
            for (const Packet& p : frames.at(seat)) out.push_back(p.code());
        return out;
    }

    std::map<int, std::vector<Packet>> frames;
    std::vector<int> disconnected;
    std::vector<Profile> retired;
    std::function<int()> gamesPlayed;  // what the table counts when a settlement is announced
    // One entry per GameSettled call, in call order.
    std::vector<int> settledAt;
    std::vector<HandReport> hands;
};

// Short waits keep runs quick; tests cross them by advancing the clock, e.g. 1999 ms stays one
// short of the 2000 ms ready wait. The dealKey fixes the deal, so the same key replays the same
// game.
TableSettings FastSettings(int handsPerGame = 4, std::uint64_t dealKey = 1) {
    TableSettings s;
    s.handsPerGame = handsPerGame;
    s.dealKey = dealKey;
    s.readyWaitMs = 2000;
    s.stakeWaitMs = 1000;
    s.decisionWaitMs = 1000;
    s.continueWaitMs = 1000;
    s.handPauseMs = 10;
    s.startDelayMs = 10;
    s.botDelayMs = 5;
    return s;
}

// A human profile whose display name is its account, with 100000 coins unless told otherwise.
Profile Human(const char* account, Coins coins = 100000) {
    Profile p;
    p.account = account;
    p.displayName = account;
    p.coins = coins;
    return p;
}

class TableTest : public ::testing::Test {
protected:
    // Replaces any earlier table but keeps the clock and the sink, so tests that play several
    // tables reset the sink themselves.
    void Make(const TableSettings& settings) {
        table = std::make_unique<Table>(settings, clock, sink);
    }
    // Seats the human, expects a seat to be found, sends the welcome frames and returns the seat
    // number.
    int Sit(const char* account, Coins coins = 100000) {
        const auto seat = table->SeatHuman(Human(account, coins));
        EXPECT_TRUE(seat);
        table->Welcome(*seat);
        return *seat;
    }
    // Builds a staking frame as a client sends it: byte 8 is 1 for a whole-bank stake and 2 for an
    // amount, and the amount in units goes big-endian into bytes 12 to 15.
    Packet StakeFrame(bool whole, Coins amount) {
        Packet p = Packet::Command(2);
        p[8] = whole ? 1 : 2;
        p.PutBigEndian(12, 4, static_cast<std::uint64_t>(amount));
        return p;
    }
    void Stake(int seat, bool whole, Coins amount) {
        // Parses the frame through frames::ReadStake, the same way a received frame is read, and
        // passes on the result.
        table->Stake(seat, *frames::ReadStake(StakeFrame(whole, amount)));
    }
    // Seats alice (seat 0, the first banker) and bob (seat 1), both ready, and runs to the
    // first staking.
    void TwoHumansAtStaking(const TableSettings& settings = FastSettings()) {
        // Alice takes seat 0 and banks first, so bob at seat 1 is the only human who stakes.
        Make(settings);
        Sit("alice");
        Sit("bob");
        table->Ready(0);
        table->Ready(1);
        ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
    }
    // The coins the table started with, with everyone who has left still counted: coins seated,
    // plus the house take, plus the given retired profiles.
    Coins TotalWith(const std::vector<Profile>& gone) const {
        Coins total = table->CoinsAtTable() + table->houseTake();
        for (const Profile& p : gone) total += p.coins;
        return total;
    }

    ManualScheduler clock;
    RecordingSink sink;
    std::unique_ptr<Table> table;
};

TEST_F(TableTest, ANewcomerSeesFourSeatsAndBotsMakeRoomForHumans) {
    Make(FastSettings());
    EXPECT_EQ(Sit("alice"), 0);
    EXPECT_EQ(table->phase(), Phase::Seating);
    const auto infos = sink.Of(0, 20);
    ASSERT_EQ(infos.size(), 4u);
    // Byte 6 carries the receiver's seat as a one-bit mask (seat 0 is 1, seat 1 is 2), byte 226
    // the mask of the seat described, and byte 208 is 1 for the bots and 0 for the human who has
    // not marked ready.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(infos[s][6], 1) << "receiver's own seat";
        EXPECT_EQ(infos[s][226], 1 << s);
        EXPECT_EQ(infos[s][208], s == 0 ? 0 : 1) << "bots are ready at once";
    }
    // Read before bob arrives, so the code 21 frame can be checked to name the bot he displaces.
    const QString evicted = table->seat(1).profile.account;

    EXPECT_EQ(Sit("bob"), 1);  // the first bot seat goes to the second human
    const auto left = sink.Of(0, 21);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(net::ReadBytePerChar(left[0], 16, 16), evicted);
    // Alice now has her four welcome frames plus a fifth for bob's seat, with his name at byte
    // 168.
    const auto aliceInfos = sink.Of(0, 20);
    ASSERT_EQ(aliceInfos.size(), 5u);
    EXPECT_EQ(net::ReadBytePerChar(aliceInfos[4], 168, 16), "bob");
    const auto bobInfos = sink.Of(1, 20);
    ASSERT_EQ(bobInfos.size(), 4u);
    // Every frame to bob carries his own mask, 2, at byte 6.
    for (const Packet& p : bobInfos) EXPECT_EQ(p[6], 2);

    // The same account logging in again keeps its seat.
    EXPECT_EQ(table->SeatHuman(Human("alice")), 0);
}

TEST_F(TableTest, TheGameStartsWhenEveryoneIsReady) {
    Make(FastSettings());
    Sit("alice");
    Sit("bob");
    table->Ready(0);
    // Marking ready sends the other human a code 23 frame that names who marked.
    EXPECT_EQ(sink.Of(1, 23).size(), 1u);
    EXPECT_EQ(net::ReadBytePerChar(sink.Of(1, 23)[0], 16, 16), "alice");
    // One millisecond short of the 2000 ms ready wait, so the wait has not readied anyone yet.
    clock.Advance(1999);
    EXPECT_EQ(table->phase(), Phase::Seating);
    table->Ready(1);
    table->Ready(1);  // a second mark changes nothing
    // Alice has heard each mark once; bob's second Ready sent nothing.
    EXPECT_EQ(sink.Of(0, 23).size(), 2u);
    // With everyone ready, the table leaves Seating at once but opens staking only after the start
    // delay.
    EXPECT_EQ(table->phase(), Phase::Starting);
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
    const auto codes = sink.Codes(1);
    ASSERT_GE(codes.size(), 2u);
    // The hand start (code 1) comes just before staking opens (code 2).
    EXPECT_EQ(codes[codes.size() - 2], 1);
    EXPECT_EQ(codes.back(), 2);
    const Packet start = sink.Of(1, 1).back();
    EXPECT_EQ(start[6], 1) << "the first bank is seat 0's";
    // The start frame shows a limit of 100 units at byte 8, and at byte 16 the banker's coins
    // after putting up the bank: 100000 - 100 units * 100 coins = 90000.
    EXPECT_EQ(ReadBigEndian(start, 8, 4), 100);
    EXPECT_EQ(ReadLittleEndian(start, 16, 8), 100000 - 100 * 100);
    EXPECT_EQ(ReadBigEndian(start, 24, 4), 100);
    EXPECT_EQ(start[28], 0);
}

TEST_F(TableTest, PlayersWhoNeverMarkReadyAreReadiedAfterTheWait) {
    Make(FastSettings());
    Sit("alice");
    clock.Advance(1500);
    Sit("bob");  // the wait starts again for the newcomer
    // Alice has waited 1500 ms, but bob's arrival starts the 2000 ms wait again, so 1999 ms later
    // nobody has been readied.
    clock.Advance(1999);
    EXPECT_EQ(table->phase(), Phase::Seating);
    EXPECT_TRUE(sink.Of(0, 23).empty());
    clock.Advance(1);
    // The wait readies both humans at once, so alice gets two code 23 frames.
    EXPECT_EQ(sink.Of(0, 23).size(), 2u);
    EXPECT_EQ(table->phase(), Phase::Starting);
    EXPECT_TRUE(clock.RunUntil([&] { return !sink.Of(1, 1).empty(); }));
}

// Whole games played by one human who never answers (the waits answer for him): the coins
// at the table change only by the house cut, nobody's coins go below zero, and each
// settlement agrees with the coins.
TEST_F(TableTest, WholeGamesConserveCoins) {
    // Several deal keys, so the balance is shown to hold for more than one run of cards.
    for (std::uint64_t dealKey : {1u, 2u, 3u, 17u, 2024u, 99999u}) {
        SCOPED_TRACE(dealKey);
        // A fresh sink for each key, so frames from the previous run do not mix in.
        sink = RecordingSink{};
        TableSettings settings = FastSettings(16, dealKey);
        settings.botCoins = 1000000;  // no bot runs short and is replaced
        Make(settings);
        Sit("alice");
        const Coins total = table->CoinsAtTable();
        table->Ready(0);
        for (int game = 1; game <= 3; ++game) {
            // Coins before the game, so each seat can be checked against the outcome in the
            // settlement.
            std::array<Coins, 4> before{};
            for (int s = 0; s < 4; ++s) before[s] = table->seat(s).profile.coins;
            ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == game; }));
            EXPECT_EQ(table->CoinsAtTable() + table->houseTake(), total);
            EXPECT_EQ(table->poolUnits(), 0);
            // The last code 9 frame is the settlement of the game just finished.
            const Packet settlement = sink.Of(0, 9).back();
            Coins signedGross = 0;
            for (int i = 0; i < 4; ++i) {
                // Each settlement entry is 30 bytes from byte 16: the seat mask, gross at +5 and
                // net at +13 (little-endian), a byte at +21 held to 1..40, and the outcome at +22.
                const int b = 16 + 30 * i;
                const int s = frames::SeatOfMask(settlement[b]);
                const Coins gross = static_cast<Coins>(ReadLittleEndian(settlement, b + 5, 8));
                const Coins net = static_cast<Coins>(ReadLittleEndian(settlement, b + 13, 8));
                const int outcome = settlement[b + 22];
                const Coins now = table->seat(s).profile.coins;
                EXPECT_GE(now, 0);
                // Outcome 1 adds the net amount, outcome 2 takes away the gross amount, and
                // anything else leaves the coins as they were; e.g. a seat at 100000 with outcome
                // 2 and a gross of 4000 ends at 96000.
                const Coins expected = outcome == 1   ? before[s] + net
                                       : outcome == 2 ? before[s] - gross
                                                      : before[s];
                EXPECT_EQ(now, expected);
                EXPECT_GE(settlement[b + 21], 1);
                EXPECT_LE(settlement[b + 21], 40);
                signedGross += outcome == 1 ? gross : outcome == 2 ? -gross : 0;
            }
            // The gross amounts won and lost cancel out across the four entries.
            EXPECT_EQ(signedGross, 0);
        }
        const auto results = sink.Of(0, 3);
        // 3 games of 16 hands give 48 result frames, and none shows more than 1e6 at byte 8.
        EXPECT_EQ(results.size(), 48u);
        for (const Packet& r : results) EXPECT_LE(ReadBigEndian(r, 8, 4), 1e6);
        // Every hand start is followed by the staking of that hand.
        const auto codes = sink.Codes(0);
        for (std::size_t i = 0; i + 1 < codes.size(); ++i)
            if (codes[i] == 1) {
                EXPECT_EQ(codes[i + 1], 2);
            }
    }
}

TEST_F(TableTest, EverySettlementIsAnnouncedAndSummedUp) {
    TableSettings settings = FastSettings(4, 3);
    settings.botCoins = 1000000;  // no bot runs short and is replaced
    Make(settings);
    // Lets the sink read the table's game count each time a settlement is announced.
    sink.gamesPlayed = [this] { return table->gamesPlayed(); };
    Sit("alice");
    const Coins total = table->CoinsAtTable();
    table->Ready(0);
    ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 2; }));
    // Each announcement comes after the count has gone up: 1 for the first game, 2 for the second.
    EXPECT_EQ(sink.settledAt, (std::vector<int>{1, 2}));

    // The summary is a header line plus one line per seat, five lines in all.
    const QStringList lines = GamesSummary(*table).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("games=2 hands=8 house=%1").arg(table->houseTake()));
    Coins coins = 0;
    for (int s = 0; s < 4; ++s) {
        const Profile& who = table->seat(s).profile;
        EXPECT_EQ(lines[s + 1],
                  QStringLiteral("seat %1 %2 coins=%3").arg(s).arg(who.account).arg(who.coins));
        coins += who.coins;
    }
    EXPECT_TRUE(lines[1].startsWith("seat 0 alice coins="));
    EXPECT_EQ(coins + table->houseTake(), total);
}

// Each hand is reported once, numbered within its game, with the stakes and balances of the
// result frame; the changes balance out between the bank and the stakers, and within a game
// each seat's coins (the bank included for its banker) move only by its reported changes.
TEST_F(TableTest, EveryHandIsReportedWithWhatItMoved) {
    for (std::uint64_t dealKey : {1u, 7u, 2024u}) {
        SCOPED_TRACE(dealKey);
        sink = RecordingSink{};
        // Six hands per game, so report i belongs to game i/6+1 and hand i%6+1; e.g. i=7 is game
        // 2, hand 2.
        TableSettings settings = FastSettings(6, dealKey);
        settings.botCoins = 1000000;  // no bot runs short and is replaced
        Make(settings);
        Sit("alice");
        table->Ready(0);
        ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 2; }));
        const auto results = sink.Of(0, 3);
        ASSERT_EQ(sink.hands.size(), 12u);
        ASSERT_EQ(results.size(), 12u);
        bool aliceBanked = false;
        bool aliceWon = false;
        bool aliceLost = false;
        for (std::size_t i = 0; i < sink.hands.size(); ++i) {
            SCOPED_TRACE(i);
            const HandReport& r = sink.hands[i];
            const Packet& result = results[i];
            EXPECT_EQ(r.game, static_cast<int>(i / 6) + 1);
            EXPECT_EQ(r.hand, static_cast<int>(i % 6) + 1);
            EXPECT_EQ(r.handsPerGame, 6);
            // Result entries are 20 bytes each from byte 16, and the entry at byte 16 gives the
            // banker's mask.
            EXPECT_EQ(r.banker, frames::SeatOfMask(result[16]));
            // Units left in the pool after the hand; the banker's reported coins count them as
            // his, at 100 coins each.
            const Coins poolAfter = static_cast<Coins>(ReadBigEndian(result, 8, 4));
            Coins changes = 0;
            for (int e = 0; e < 4; ++e) {
                const int b = 16 + 20 * e;
                const int s = frames::SeatOfMask(result[b]);
                const Coins balance = static_cast<Coins>(ReadLittleEndian(result, b + 1, 8));
                const HandReport::Seat& seat = r.seats[s];
                EXPECT_EQ(seat.human, s == 0);
                EXPECT_EQ(seat.account, table->seat(s).profile.account);
                if (s == r.banker) {
                    EXPECT_EQ(seat.stake, 0);
                    // For the banker, coins = balance in the frame + pool units * 100, e.g. a
                    // balance of 80000 with 150 units left reports 95000.
                    EXPECT_EQ(seat.coins, balance + poolAfter * 100);
                } else {
                    // A staker's units sit big-endian at entry offset 12, and his change never
                    // goes below minus his stake.
                    const Coins units = static_cast<Coins>(ReadBigEndian(result, b + 12, 4));
                    EXPECT_EQ(seat.stake, units * 100);
                    EXPECT_EQ(seat.coins, balance);
                    EXPECT_GE(seat.change, -seat.stake);
                }
                // Coins move only by the reported change since the previous hand; the check is
                // made within a game only, so the first hand of each game is skipped.
                if (i % 6 != 0) {
                    EXPECT_EQ(seat.coins - seat.change, sink.hands[i - 1].seats[s].coins);
                }
                changes += seat.change;
            }
            // Changes balance out between the bank and the stakers.
            EXPECT_EQ(changes, 0);
            // These flags show that alice's seat appeared as banker, as a winning staker and as a
            // losing staker.
            aliceBanked = aliceBanked || r.banker == 0;
            aliceWon = aliceWon || (r.banker != 0 && r.seats[0].change > 0);
            aliceLost = aliceLost || (r.banker != 0 && r.seats[0].change < 0);
        }
        EXPECT_TRUE(aliceBanked && aliceWon && aliceLost) << "the games cover every kind of line";
    }
}

// Each play resets the sink and the table; alice's whole frame stream must match for the same key
// and differ for another.
TEST_F(TableTest, TheSameDealKeyPlaysTheSameGame) {
    const auto play = [this](std::uint64_t dealKey) {
        sink = RecordingSink{};
        Make(FastSettings(16, dealKey));
        Sit("alice");
        table->Ready(0);
        EXPECT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 1; }));
        return sink.frames[0];
    };
    const std::vector<Packet> first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

TEST_F(TableTest, StakesAreHeldToTheLimitAndCountOnce) {
    TwoHumansAtStaking();
    const Coins bobBefore = table->seat(1).profile.coins;
    Stake(1, false, 1000000);  // far beyond the limit
    Stake(1, false, 7);        // already staked: ignored
    Stake(0, false, 5);        // the banker does not stake: ignored
    const auto reports = sink.Of(0, 2);
    ASSERT_EQ(reports.size(), 2u);  // staking opens, then bob's one report
    // Byte 6 is bob's mask, byte 9 reads 2 for a stake by amount, and the 1000000 asked for was
    // held to the 100-unit limit.
    EXPECT_EQ(reports[1][6], 2);
    EXPECT_EQ(reports[1][9], 2);
    EXPECT_EQ(ReadBigEndian(reports[1], 12, 4), 100);
    // Only the capped stake came out of bob's coins: 100 units * 100 = 10000.
    EXPECT_EQ(table->seat(1).profile.coins, bobBefore - 100 * 100);
}

TEST_F(TableTest, TheWholeBankIsTakenOnlyFromTheSecondHand) {
    TwoHumansAtStaking();
    Stake(1, true, 0);  // first hand: counts as a stake of the limit
    EXPECT_EQ(sink.Of(0, 2).back()[9], 2);
    EXPECT_EQ(ReadBigEndian(sink.Of(0, 2).back(), 12, 4), 100);
    // Waits until the second hand start reaches bob, then until its staking opens.
    ASSERT_TRUE(clock.RunUntil([&] { return sink.Of(1, 1).size() == 2; }));
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
    // Read before the stake, since a whole-bank stake is checked against the pool as it stands.
    const Coins pool = table->poolUnits();
    const Coins bobBefore = table->seat(1).profile.coins;
    Stake(1, true, 0);
    const Packet report = sink.Of(0, 2).back();
    // Byte 9 reads 1 for a whole-bank stake, and bob pays pool units * 100; e.g. 250 units cost
    // 25000.
    EXPECT_EQ(report[9], 1);
    EXPECT_EQ(table->seat(1).profile.coins, bobBefore - pool * 100);
}

TEST_F(TableTest, AHumanWhoDoesNotStakeStakesOneUnit) {
    TwoHumansAtStaking();
    // Just inside the 1000 ms stake wait, so no hand has a result yet.
    clock.Advance(999);
    EXPECT_EQ(sink.Of(0, 3).size(), 0u);
    clock.Advance(1);
    const auto bobReports = sink.Of(0, 2);
    bool found = false;
    // A report with byte 8 = 2 and bob's mask 2 at byte 6 is the stake the wait made for him.
    for (const Packet& p : bobReports)
        if (p[8] == 2 && p[6] == 2) {
            found = ReadBigEndian(p, 12, 4) == 1;
        }
    EXPECT_TRUE(found);
    // With bob staked, the hand plays out to exactly one result.
    EXPECT_EQ(sink.Of(0, 3).size(), 1u);
}

TEST_F(TableTest, TheBankerMayGiveUpTheBankFromHisSecondHand) {
    TwoHumansAtStaking();
    Stake(1, false, 1);
    ASSERT_TRUE(clock.RunUntil(
        [&] { return sink.Of(1, 1).size() == 2 && table->phase() == Phase::Staking; }));
    table->BankDecision(0, true);  // not offered after the first hand: ignored
    // No code 4 frame reached bob, so the early decision changed nothing.
    EXPECT_EQ(sink.Of(1, 4).size(), 0u);
    Stake(1, false, 1);
    // After the second hand, the table waits on the banker's decision.
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Deciding; }));
    const Coins aliceBefore = table->seat(0).profile.coins;
    const Coins pool = table->poolUnits();
    table->BankDecision(1, true);  // only the banker decides
    // Bob's decision leaves the table still waiting.
    EXPECT_EQ(table->phase(), Phase::Deciding);
    table->BankDecision(0, true);
    ASSERT_EQ(sink.Of(1, 4).size(), 1u);
    // Bob hears alice give up through a code 4 frame with byte 9 = 1.
    EXPECT_EQ(sink.Of(1, 4)[0][9], 1);
    const Packet next = sink.Of(1, 1).back();
    EXPECT_EQ(next[6], 2) << "the bank moves to the next seat";
    EXPECT_EQ(next[28], 0);
    // Giving up the bank returns the pool to alice at 100 coins a unit.
    EXPECT_EQ(table->seat(0).profile.coins, aliceBefore + pool * 100);
}

TEST_F(TableTest, ABankerWhoDoesNotAnswerKeepsTheBank) {
    TwoHumansAtStaking();
    // Two hands with one unit from bob, so the decision is offered after the second.
    for (int hand = 0; hand < 2; ++hand) {
        ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
        Stake(1, false, 1);
    }
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Deciding; }));
    // The whole 1000 ms decision wait passes with no answer.
    clock.Advance(1000);
    EXPECT_EQ(sink.Of(1, 4).size(), 0u);
    const Packet third = sink.Of(1, 1).back();
    // The third hand keeps seat 0 (mask 1) as banker, with byte 28 at 2 where the first hand
    // showed 0.
    EXPECT_EQ(third[6], 1);
    EXPECT_EQ(third[28], 2);
}

TEST_F(TableTest, LeavingDuringAGameEndsItForEveryone) {
    TwoHumansAtStaking();
    const Coins total = table->CoinsAtTable();
    const Coins newBot = FastSettings().botCoins;
    Stake(1, false, 30);
    table->Leave(1);
    const auto left = sink.Of(0, 16);
    ASSERT_EQ(left.size(), 1u);
    // Byte 6 masks the seats still there: 1 + 4 + 8 = 13 for seats 0, 2 and 3, since bob at seat 1
    // is gone.
    EXPECT_EQ(left[0][6], 13);
    EXPECT_EQ(left[0][15], 1);
    EXPECT_EQ(table->phase(), Phase::Seating);
    EXPECT_EQ(table->poolUnits(), 0);
    EXPECT_EQ(sink.disconnected, std::vector<int>{1});
    ASSERT_EQ(sink.retired.size(), 1u);
    EXPECT_EQ(sink.retired[0].coins, 100000 - 30 * 100) << "a stake in the pool is lost";
    // The total holds once bob's retired profile is counted and the new coins of the bot that
    // takes his seat are taken off.
    EXPECT_EQ(TotalWith(sink.retired) - newBot, total);
    // Alice must mark ready again before the next game.
    EXPECT_FALSE(table->seat(0).ready);
}

TEST_F(TableTest, ALostConnectionKeepsTheSeatOnlyDuringAGame) {
    TwoHumansAtStaking();
    // During a game the seat stays human and is only marked as disconnected.
    table->ConnectionLost(1);
    EXPECT_EQ(table->seat(1).kind, SeatState::Kind::Human);
    EXPECT_FALSE(table->seat(1).connected);
    const std::size_t before = sink.Of(1, 2).size();
    table->Reconnected(1);
    ASSERT_EQ(sink.Of(1, 2).size(), before + 1) << "the open stake is offered again";
    EXPECT_EQ(sink.Of(1, 2).back()[8], 1);

    // A new table, still seating: here a lost connection hands the seat to a bot at once, and a
    // code 21 frame names dave.
    Make(FastSettings());
    Sit("carol");
    Sit("dave");
    table->ConnectionLost(1);
    EXPECT_EQ(table->seat(1).kind, SeatState::Kind::Bot);
    EXPECT_EQ(net::ReadBytePerChar(sink.Of(0, 21).back(), 16, 16), "dave");
}

TEST_F(TableTest, ChatGoesToTheTableOrToOnePlayer) {
    Make(FastSettings());
    Sit("alice");
    Sit("bob");
    // Byte 11, the recipient mask, is left at 0, which sends the line to the whole table.
    Packet line = Packet::FromSeat(19, 8);
    line[16] = 'h';
    line[17] = 'i';
    table->Chat(1, line);
    ASSERT_EQ(sink.Of(0, 19).size(), 1u);
    ASSERT_EQ(sink.Of(1, 19).size(), 1u);
    EXPECT_EQ(sink.Of(0, 19)[0][6], 2) << "the server names the sender";

    line[11] = 4;  // private to a bot: only the sender sees it
    table->Chat(0, line);
    EXPECT_EQ(sink.Of(0, 19).size(), 2u);
    EXPECT_EQ(sink.Of(1, 19).size(), 1u);
    // Mask 2 is bob's seat, so he gets the line privately, and the mask stays in the frame he
    // receives.
    line[11] = 2;
    table->Chat(0, line);
    EXPECT_EQ(sink.Of(1, 19).size(), 2u);
    EXPECT_EQ(sink.Of(1, 19).back()[11], 2);

    Packet empty = Packet::Command(19);
    // A chat frame with no text still comes back to the sender.
    table->Chat(0, empty);
    EXPECT_EQ(sink.Of(0, 19).size(), 3u);
}

TEST_F(TableTest, APlayerShortOfCoinsStopsTheGameFromStarting) {
    Make(FastSettings());
    // Alice sits with only 500 coins.
    Sit("alice", 500);
    Sit("bob");
    table->Ready(0);
    table->Ready(1);
    ASSERT_TRUE(clock.RunUntil([&] { return !sink.Of(1, 16).empty(); }));
    const Packet shortage = sink.Of(1, 16)[0];
    EXPECT_EQ(shortage[15], frames::kShortageCode);
    // Byte 15 gives the shortage code, and byte 6 masks the seats that can go on: 2 + 4 + 8 = 14,
    // seats 1 to 3.
    EXPECT_EQ(shortage[6], 14);
    EXPECT_EQ(sink.Of(1, 1).size(), 0u);
    EXPECT_EQ(table->phase(), Phase::Seating);
    // Alice is retired with her 500 coins and a bot takes her seat.
    EXPECT_EQ(table->seat(0).kind, SeatState::Kind::Bot);
    ASSERT_EQ(sink.retired.size(), 1u);
    EXPECT_EQ(sink.retired[0].coins, 500);
}

TEST_F(TableTest, BotsShortOfCoinsLeaveQuietlyAndOnlyThenCountAsShort) {
    TableSettings settings = FastSettings();
    settings.botCoins = 5000;  // below the minimum of 10000, for the new bots as well
    Make(settings);
    Sit("alice");
    const QString poorBot = table->seat(1).profile.account;
    table->Ready(0);
    ASSERT_TRUE(clock.RunUntil([&] { return !sink.Of(0, 16).empty(); }));
    EXPECT_EQ(net::ReadBytePerChar(sink.Of(0, 21)[0], 16, 16), poorBot);
    const auto codes = sink.Codes(0);
    // The poor bot's leaving (code 21) reaches alice before the shortage frame (code 16).
    EXPECT_LT(std::find(codes.begin(), codes.end(), 21), std::find(codes.begin(), codes.end(), 16));
    EXPECT_EQ(sink.Of(0, 16)[0][15], frames::kShortageCode);
    EXPECT_EQ(sink.Of(0, 16)[0][6], 1) << "only alice has the coins to go on";
    EXPECT_EQ(table->seat(0).kind, SeatState::Kind::Human);
    // The bots leave without any disconnect, and alice keeps her seat.
    EXPECT_TRUE(sink.disconnected.empty());
    EXPECT_EQ(table->phase(), Phase::Seating);
}

TEST_F(TableTest, ANamedDepartureLeavesABotToPlayTheGameOut) {
    // Two hands per game keep the played-out game short.
    TwoHumansAtStaking(FastSettings(2));
    const Coins total = table->CoinsAtTable();
    table->NamedDeparture(1);
    ASSERT_EQ(sink.Of(1, 21).size(), 1u) << "the departing player hears it too";
    EXPECT_EQ(net::ReadBytePerChar(sink.Of(0, 21).back(), 16, 16), "bob");
    EXPECT_TRUE(table->seat(1).standIn);
    EXPECT_EQ(table->phase(), Phase::Staking);
    ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 1; }));
    ASSERT_EQ(sink.retired.size(), 1u);
    EXPECT_EQ(sink.retired[0].account, "bob");
    // Bob is retired only when the game ends; counting his profile and taking off the new bot's
    // coins gives back the starting total.
    EXPECT_EQ(TotalWith(sink.retired) - FastSettings().botCoins, total);
}

TEST_F(TableTest, AnExitNoticeEndsTheGameWithoutASettlement) {
    TwoHumansAtStaking();
    const Coins total = table->CoinsAtTable();
    // Bob's 10 units are in the pool when the notice arrives.
    Stake(1, false, 10);
    table->ExitNotice(QStringLiteral("服务器维护"));
    // The notice text is carried in a code 22 frame from byte 16.
    EXPECT_EQ(net::ReadDoubleByteAware(sink.Of(0, 22)[0], 16, 200, false),
              QStringLiteral("服务器维护"));
    EXPECT_EQ(table->phase(), Phase::Seating);
    EXPECT_EQ(table->poolUnits(), 0);
    // The pool is emptied with nothing lost: the coins at the table equal the total from before
    // bob staked, and no code 9 settlement is sent.
    EXPECT_EQ(table->CoinsAtTable(), total);
    EXPECT_EQ(sink.Of(0, 9).size(), 0u);
}

// --- the bots' quick lines ---

// A table whose bots may chat: no bot runs short, and a result line always has time to be
// said before the next hand.
TableSettings ChattySettings(int percent, std::uint64_t dealKey = 5) {
    // Eight hands per game, with 100 ms between hands.
    TableSettings s = FastSettings(8, dealKey);
    // At 100 two bots speak in every hand, and at 0 none do.
    s.botChatPercent = percent;
    s.botCoins = 1000000;
    s.handPauseMs = 100;
    return s;
}

// A bot's line as a receiver reads it: who said it, under which name, and which phrase.
struct HeardLine {
    int seat = -1;
    QString name;
    // Stays null when the text matches no known phrase.
    const BotPhrase* phrase = nullptr;
    std::set<ChatMood> moods;  // a line may fit more than one moment
};

// Checks every byte of a bot's chat frame and reads it; names are those of the player
// informations the receiver got.
HeardLine Hear(const Packet& f, const std::map<int, QString>& names) {
    HeardLine heard;
    EXPECT_EQ(f[3], 19);
    // Byte 6 holds the sender's one-bit mask, in the low four bits only.
    heard.seat = frames::SeatOfMask(f[6]);
    EXPECT_GE(heard.seat, 0) << "one bit for the sender";
    EXPECT_EQ(f[6] & 0xF0, 0);
    EXPECT_EQ(f[11], 0) << "said to the whole table";
    // Every header byte other than 3, 6, 9, 11, 13 and 15 stays zero.
    for (std::size_t i : {0, 1, 2, 4, 5, 7, 8, 10, 12, 14}) EXPECT_EQ(f[i], 0) << i;
    // The text is zero-terminated within bytes 16 to 215, and every byte from the terminator to
    // the end of the frame is zero.
    std::size_t end = 16;
    while (end < 216 && f[end] != 0) ++end;
    EXPECT_LT(end, 216u) << "the text ends inside its field";
    for (std::size_t i = end; i < net::kFrameSize; ++i) EXPECT_EQ(f[i], 0) << i;
    // Decoded from GBK, and held to 100 code points.
    const QString text = text::FromGbk(
        QByteArray(reinterpret_cast<const char*>(f.data()) + 16, static_cast<qsizetype>(end - 16)));
    EXPECT_LE(text::CodePoints(text).size(), 100u);
    if (names.contains(heard.seat)) heard.name = names.at(heard.seat);
    // The text must be exactly the sender's name as this receiver saw it, the fixed prefix, and
    // then one known phrase.
    const QString prefix = heard.name + QStringLiteral("说道： ");
    EXPECT_TRUE(!heard.name.isEmpty() && text.startsWith(prefix)) << text.toStdString();
    // Every phrase with the same text is matched, so the moods gather every moment the line can
    // fit; the last match is kept as the phrase.
    for (const BotPhrase& phrase : BotPhrases())
        if (text == prefix + QString::fromUtf16(phrase.text)) {
            heard.phrase = &phrase;
            heard.moods.insert(phrase.mood);
        }
    EXPECT_TRUE(heard.phrase) << text.toStdString();
    if (!heard.phrase) return heard;
    // The voice phrase belongs to the line, and only numbers every client can play travel.
    const int voice = heard.phrase->voice;
    // A phrase without a voice sends bytes 9, 13 and 15 as zero; otherwise byte 9 is 1, byte 13 is
    // 'a' and byte 15 is the voice number, where voice 2 may go out as 2, 4 or 6.
    if (voice < 0) {
        EXPECT_EQ(f[9], 0);
        EXPECT_EQ(f[13], 0);
        EXPECT_EQ(f[15], 0);
    } else {
        EXPECT_EQ(f[9], 1);
        EXPECT_EQ(f[13], 'a');
        if (voice == 2) {
            EXPECT_TRUE(f[15] == 2 || f[15] == 4 || f[15] == 6) << int{f[15]};
        } else {
            EXPECT_EQ(f[15], voice);
        }
    }
    return heard;
}

// The names each seat's player information showed this receiver.
std::map<int, QString> NamesSeenBy(const RecordingSink& sink, int receiver) {
    // Maps each seat, taken from the mask at byte 226 of every code 20 frame, to the name at byte
    // 16; a later frame for the same seat replaces an earlier one.
    std::map<int, QString> names;
    for (const Packet& info : sink.Of(receiver, 20))
        names[frames::SeatOfMask(info[226])] = net::ReadDoubleByteAware(info, 16, 32, false);
    return names;
}

TEST_F(TableTest, ABotsLineReachesEveryHumanAsAPlayersLineWould) {
    Make(ChattySettings(100));
    Sit("alice");
    Sit("bob");
    table->Ready(0);
    table->Ready(1);
    ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 1; }));
    const auto lines = sink.Of(0, 19);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(sink.Of(1, 19), lines) << "both humans hear the same lines";

    // With this deal key the first line is the bot at seat 2 greeting the table, with the
    // voice phrase 大家好.
    const Packet& first = lines[0];
    EXPECT_EQ(first[3], 19);
    // Mask 4 is seat 2; byte 13 = 97 is 'a', as Hear expects for a voiced line, and byte 15 is 0.
    EXPECT_EQ(first[6], 4);
    EXPECT_EQ(first[9], 1);
    EXPECT_EQ(first[11], 0);
    EXPECT_EQ(first[13], 97);
    EXPECT_EQ(first[15], 0);
    const QByteArray expected = text::ToGbk(table->seat(2).profile.displayName +
                                            QStringLiteral("说道： 大家好，很高兴认识各位！"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first.data()) + 16, expected.size()),
              expected);
    // The GBK text ends with a zero byte.
    EXPECT_EQ(first[16 + expected.size()], 0);

    const auto names = NamesSeenBy(sink, 0);
    for (const Packet& line : lines) {
        const HeardLine heard = Hear(line, names);
        EXPECT_TRUE(heard.seat == 2 || heard.seat == 3) << "only bots speak: " << heard.seat;
    }
}

TEST_F(TableTest, BotsKeepQuietUnlessAskedAndTheirChatChangesNoGame) {
    const auto play = [this](int percent) {
        sink = RecordingSink{};
        Make(ChattySettings(percent, 9));
        Sit("alice");
        table->Ready(0);
        EXPECT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 2; }));
        return sink.frames[0];
    };
    // Drops the chat frames so the rest of the stream can be compared.
    const auto withoutChat = [](std::vector<Packet> frames) {
        std::erase_if(frames, [](const Packet& p) { return p.code() == 19; });
        return frames;
    };
    EXPECT_EQ(TableSettings{}.botChatPercent, 0) << "off unless asked";
    const std::vector<Packet> quiet = play(0);
    EXPECT_EQ(withoutChat(quiet), quiet) << "no bot line when chat is off";

    const std::vector<Packet> chatty = play(100);
    // Chat frames appear at 100 percent, yet once removed the stream matches the run with chat
    // off, so speaking takes nothing away from the deal.
    EXPECT_NE(withoutChat(chatty), chatty);
    EXPECT_EQ(withoutChat(chatty), quiet) << "the deals and the bots' play stay the same";
    EXPECT_EQ(play(100), chatty) << "the same deal key says the same lines";
}

// Every hand (the frames from one hand start to the next) has at most one line per bot and
// two in all; a greeting comes only in a game's first hand, and a line about the result
// matches the result the table was just shown.
TEST_F(TableTest, BotsSayAtMostOneLineEachInAHand) {
    for (const int percent : {100, 40}) {
        for (const std::uint64_t dealKey : {1u, 5u, 31u}) {
            SCOPED_TRACE(::testing::Message() << percent << "% key " << dealKey);
            sink = RecordingSink{};
            Make(ChattySettings(percent, dealKey));
            Sit("alice");
            table->Ready(0);
            ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 3; }));
            const auto names = NamesSeenBy(sink, 0);
            int hands = 0;
            int lines = 0;
            bool firstOfGame = true;
            bool inFirstHand = false;
            int banker = -1;
            std::map<int, int> said;  // lines per seat in the current hand
            const Packet* result = nullptr;
            // Walks alice's frames in order: a settlement (code 9) marks the next hand start as a
            // game's first, and each hand start (code 1) resets the per-hand counts.
            for (const Packet& f : sink.frames[0]) {
                if (f.code() == 9) firstOfGame = true;
                if (f.code() == 1) {
                    ++hands;
                    said.clear();
                    result = nullptr;
                    // Takes the first-of-game flag and clears it in one step, so only one hand per
                    // game counts as first.
                    inFirstHand = std::exchange(firstOfGame, false);
                    // The banker comes from byte 6 of the hand start.
                    banker = frames::SeatOfMask(f[6]);
                }
                // Keeps the latest result frame of the hand for lines about winning or losing.
                if (f.code() == 3) result = &f;
                if (f.code() != 19) continue;
                ++lines;
                const HeardLine heard = Hear(f, names);
                EXPECT_NE(heard.seat, 0) << "the human's seat never speaks by itself";
                EXPECT_LE(++said[heard.seat], 1) << "hand " << hands;
                EXPECT_LE(said.size(), 2u) << "hand " << hands;
                if (!heard.phrase) continue;
                const auto fits = [&heard](ChatMood mood) { return heard.moods.contains(mood); };
                if (fits(ChatMood::Greeting)) {
                    EXPECT_TRUE(inFirstHand) << "hand " << hands;
                }
                if (fits(ChatMood::Staking) || fits(ChatMood::Banking)) {
                    EXPECT_FALSE(inFirstHand) << "hand " << hands;
                    // The line must fit the speaker's role: Banking for the banker, Staking for
                    // anyone else.
                    EXPECT_TRUE(fits(banker == heard.seat ? ChatMood::Banking : ChatMood::Staking));
                }
                if (fits(ChatMood::Won) || fits(ChatMood::Lost)) {
                    ASSERT_TRUE(result) << "a line about a result comes after it";
                    // The banker's entry comes first; the stakers' say who won.
                    for (int i = 1; i < 4; ++i) {
                        const int b = 16 + 20 * i;
                        if (frames::SeatOfMask((*result)[b]) != heard.seat) continue;
                        // Byte 11 of the speaker's entry reads 1 when that seat won.
                        EXPECT_TRUE(fits((*result)[b + 11] == 1 ? ChatMood::Won : ChatMood::Lost));
                    }
                }
            }
            // 3 games of 8 hands.
            EXPECT_EQ(hands, 24);
            if (percent == 100) {
                EXPECT_EQ(lines, 2 * hands) << "two bots speak in every hand";
            } else {
                EXPECT_GT(lines, 0);
                EXPECT_LT(lines, 2 * hands);
            }
        }
    }
}

}  // namespace
}  // namespace kestra::server
