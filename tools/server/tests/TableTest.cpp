#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QStringList>

#include "ManualScheduler.h"
#include "Summary.h"
#include "Table.h"
#include "net/PacketReader.h"

namespace kestra::server {
namespace {

using net::Packet;
using net::ReadBigEndian;
using net::ReadLittleEndian;
using testing::ManualScheduler;

class RecordingSink : public TableSink {
public:
    void Deliver(int seat, const Packet& p) override { frames[seat].push_back(p); }
    void Disconnect(int seat) override { disconnected.push_back(seat); }
    void Retire(const Profile& profile) override { retired.push_back(profile); }
    void Note(const QString&) override {}
    void GameSettled() override { settledAt.push_back(gamesPlayed ? gamesPlayed() : -1); }

    std::vector<Packet> Of(int seat, std::uint8_t code) const {
        std::vector<Packet> out;
        if (!frames.contains(seat)) return out;
        for (const Packet& p : frames.at(seat))
            if (p.code() == code) out.push_back(p);
        return out;
    }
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
    std::vector<int> settledAt;
};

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

Profile Human(const char* account, Coins coins = 100000) {
    Profile p;
    p.account = account;
    p.displayName = account;
    p.coins = coins;
    return p;
}

class TableTest : public ::testing::Test {
protected:
    void Make(const TableSettings& settings) {
        table = std::make_unique<Table>(settings, clock, sink);
    }
    int Sit(const char* account, Coins coins = 100000) {
        const auto seat = table->SeatHuman(Human(account, coins));
        EXPECT_TRUE(seat);
        table->Welcome(*seat);
        return *seat;
    }
    Packet StakeFrame(bool whole, Coins amount) {
        Packet p = Packet::Command(2);
        p[8] = whole ? 1 : 2;
        p.PutBigEndian(12, 4, static_cast<std::uint64_t>(amount));
        return p;
    }
    void Stake(int seat, bool whole, Coins amount) {
        table->Stake(seat, *frames::ReadStake(StakeFrame(whole, amount)));
    }
    // Seats alice (seat 0, the first banker) and bob (seat 1), both ready, and runs to the
    // first staking.
    void TwoHumansAtStaking(const TableSettings& settings = FastSettings()) {
        Make(settings);
        Sit("alice");
        Sit("bob");
        table->Ready(0);
        table->Ready(1);
        ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
    }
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
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(infos[s][6], 1) << "receiver's own seat";
        EXPECT_EQ(infos[s][226], 1 << s);
        EXPECT_EQ(infos[s][208], s == 0 ? 0 : 1) << "bots are ready at once";
    }
    const QString evicted = table->seat(1).profile.account;

    EXPECT_EQ(Sit("bob"), 1);  // the first bot seat goes to the second human
    const auto left = sink.Of(0, 21);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(net::ReadBytePerChar(left[0], 16, 16), evicted);
    const auto aliceInfos = sink.Of(0, 20);
    ASSERT_EQ(aliceInfos.size(), 5u);
    EXPECT_EQ(net::ReadBytePerChar(aliceInfos[4], 168, 16), "bob");
    const auto bobInfos = sink.Of(1, 20);
    ASSERT_EQ(bobInfos.size(), 4u);
    for (const Packet& p : bobInfos) EXPECT_EQ(p[6], 2);

    // The same account logging in again keeps its seat.
    EXPECT_EQ(table->SeatHuman(Human("alice")), 0);
}

TEST_F(TableTest, TheGameStartsWhenEveryoneIsReady) {
    Make(FastSettings());
    Sit("alice");
    Sit("bob");
    table->Ready(0);
    EXPECT_EQ(sink.Of(1, 23).size(), 1u);
    EXPECT_EQ(net::ReadBytePerChar(sink.Of(1, 23)[0], 16, 16), "alice");
    clock.Advance(1999);
    EXPECT_EQ(table->phase(), Phase::Seating);
    table->Ready(1);
    table->Ready(1);  // a second mark changes nothing
    EXPECT_EQ(sink.Of(0, 23).size(), 2u);
    EXPECT_EQ(table->phase(), Phase::Starting);
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
    const auto codes = sink.Codes(1);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], 1);
    EXPECT_EQ(codes.back(), 2);
    const Packet start = sink.Of(1, 1).back();
    EXPECT_EQ(start[6], 1) << "the first bank is seat 0's";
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
    clock.Advance(1999);
    EXPECT_EQ(table->phase(), Phase::Seating);
    EXPECT_TRUE(sink.Of(0, 23).empty());
    clock.Advance(1);
    EXPECT_EQ(sink.Of(0, 23).size(), 2u);
    EXPECT_EQ(table->phase(), Phase::Starting);
    EXPECT_TRUE(clock.RunUntil([&] { return !sink.Of(1, 1).empty(); }));
}

// Whole games played by one human who never answers (the waits answer for him): the coins
// at the table change only by the house cut, nobody's coins go below zero, and each
// settlement agrees with the coins.
TEST_F(TableTest, WholeGamesConserveCoins) {
    for (std::uint64_t dealKey : {1u, 2u, 3u, 17u, 2024u, 99999u}) {
        SCOPED_TRACE(dealKey);
        sink = RecordingSink{};
        TableSettings settings = FastSettings(16, dealKey);
        settings.botCoins = 1000000;  // no bot runs short and is replaced
        Make(settings);
        Sit("alice");
        const Coins total = table->CoinsAtTable();
        table->Ready(0);
        for (int game = 1; game <= 3; ++game) {
            std::array<Coins, 4> before{};
            for (int s = 0; s < 4; ++s) before[s] = table->seat(s).profile.coins;
            ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == game; }));
            EXPECT_EQ(table->CoinsAtTable() + table->houseTake(), total);
            EXPECT_EQ(table->poolUnits(), 0);
            const Packet settlement = sink.Of(0, 9).back();
            Coins signedGross = 0;
            for (int i = 0; i < 4; ++i) {
                const int b = 16 + 30 * i;
                const int s = frames::SeatOfMask(settlement[b]);
                const Coins gross = static_cast<Coins>(ReadLittleEndian(settlement, b + 5, 8));
                const Coins net = static_cast<Coins>(ReadLittleEndian(settlement, b + 13, 8));
                const int outcome = settlement[b + 22];
                const Coins now = table->seat(s).profile.coins;
                EXPECT_GE(now, 0);
                const Coins expected = outcome == 1   ? before[s] + net
                                       : outcome == 2 ? before[s] - gross
                                                      : before[s];
                EXPECT_EQ(now, expected);
                EXPECT_GE(settlement[b + 21], 1);
                EXPECT_LE(settlement[b + 21], 40);
                signedGross += outcome == 1 ? gross : outcome == 2 ? -gross : 0;
            }
            EXPECT_EQ(signedGross, 0);
        }
        const auto results = sink.Of(0, 3);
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
    sink.gamesPlayed = [this] { return table->gamesPlayed(); };
    Sit("alice");
    const Coins total = table->CoinsAtTable();
    table->Ready(0);
    ASSERT_TRUE(clock.RunUntil([&] { return table->gamesPlayed() == 2; }));
    EXPECT_EQ(sink.settledAt, (std::vector<int>{1, 2}));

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
    EXPECT_EQ(reports[1][6], 2);
    EXPECT_EQ(reports[1][9], 2);
    EXPECT_EQ(ReadBigEndian(reports[1], 12, 4), 100);
    EXPECT_EQ(table->seat(1).profile.coins, bobBefore - 100 * 100);
}

TEST_F(TableTest, TheWholeBankIsTakenOnlyFromTheSecondHand) {
    TwoHumansAtStaking();
    Stake(1, true, 0);  // first hand: counts as a stake of the limit
    EXPECT_EQ(sink.Of(0, 2).back()[9], 2);
    EXPECT_EQ(ReadBigEndian(sink.Of(0, 2).back(), 12, 4), 100);
    ASSERT_TRUE(clock.RunUntil([&] { return sink.Of(1, 1).size() == 2; }));
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
    const Coins pool = table->poolUnits();
    const Coins bobBefore = table->seat(1).profile.coins;
    Stake(1, true, 0);
    const Packet report = sink.Of(0, 2).back();
    EXPECT_EQ(report[9], 1);
    EXPECT_EQ(table->seat(1).profile.coins, bobBefore - pool * 100);
}

TEST_F(TableTest, AHumanWhoDoesNotStakeStakesOneUnit) {
    TwoHumansAtStaking();
    clock.Advance(999);
    EXPECT_EQ(sink.Of(0, 3).size(), 0u);
    clock.Advance(1);
    const auto bobReports = sink.Of(0, 2);
    bool found = false;
    for (const Packet& p : bobReports)
        if (p[8] == 2 && p[6] == 2) {
            found = ReadBigEndian(p, 12, 4) == 1;
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(sink.Of(0, 3).size(), 1u);
}

TEST_F(TableTest, TheBankerMayGiveUpTheBankFromHisSecondHand) {
    TwoHumansAtStaking();
    Stake(1, false, 1);
    ASSERT_TRUE(clock.RunUntil(
        [&] { return sink.Of(1, 1).size() == 2 && table->phase() == Phase::Staking; }));
    table->BankDecision(0, true);  // not offered after the first hand: ignored
    EXPECT_EQ(sink.Of(1, 4).size(), 0u);
    Stake(1, false, 1);
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Deciding; }));
    const Coins aliceBefore = table->seat(0).profile.coins;
    const Coins pool = table->poolUnits();
    table->BankDecision(1, true);  // only the banker decides
    EXPECT_EQ(table->phase(), Phase::Deciding);
    table->BankDecision(0, true);
    ASSERT_EQ(sink.Of(1, 4).size(), 1u);
    EXPECT_EQ(sink.Of(1, 4)[0][9], 1);
    const Packet next = sink.Of(1, 1).back();
    EXPECT_EQ(next[6], 2) << "the bank moves to the next seat";
    EXPECT_EQ(next[28], 0);
    EXPECT_EQ(table->seat(0).profile.coins, aliceBefore + pool * 100);
}

TEST_F(TableTest, ABankerWhoDoesNotAnswerKeepsTheBank) {
    TwoHumansAtStaking();
    for (int hand = 0; hand < 2; ++hand) {
        ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Staking; }));
        Stake(1, false, 1);
    }
    ASSERT_TRUE(clock.RunUntil([&] { return table->phase() == Phase::Deciding; }));
    clock.Advance(1000);
    EXPECT_EQ(sink.Of(1, 4).size(), 0u);
    const Packet third = sink.Of(1, 1).back();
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
    EXPECT_EQ(left[0][6], 13);
    EXPECT_EQ(left[0][15], 1);
    EXPECT_EQ(table->phase(), Phase::Seating);
    EXPECT_EQ(table->poolUnits(), 0);
    EXPECT_EQ(sink.disconnected, std::vector<int>{1});
    ASSERT_EQ(sink.retired.size(), 1u);
    EXPECT_EQ(sink.retired[0].coins, 100000 - 30 * 100) << "a stake in the pool is lost";
    EXPECT_EQ(TotalWith(sink.retired) - newBot, total);
    EXPECT_FALSE(table->seat(0).ready);
}

TEST_F(TableTest, ALostConnectionKeepsTheSeatOnlyDuringAGame) {
    TwoHumansAtStaking();
    table->ConnectionLost(1);
    EXPECT_EQ(table->seat(1).kind, SeatState::Kind::Human);
    EXPECT_FALSE(table->seat(1).connected);
    const std::size_t before = sink.Of(1, 2).size();
    table->Reconnected(1);
    ASSERT_EQ(sink.Of(1, 2).size(), before + 1) << "the open stake is offered again";
    EXPECT_EQ(sink.Of(1, 2).back()[8], 1);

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
    line[11] = 2;
    table->Chat(0, line);
    EXPECT_EQ(sink.Of(1, 19).size(), 2u);
    EXPECT_EQ(sink.Of(1, 19).back()[11], 2);

    Packet empty = Packet::Command(19);
    table->Chat(0, empty);
    EXPECT_EQ(sink.Of(0, 19).size(), 3u);
}

TEST_F(TableTest, APlayerShortOfCoinsStopsTheGameFromStarting) {
    Make(FastSettings());
    Sit("alice", 500);
    Sit("bob");
    table->Ready(0);
    table->Ready(1);
    ASSERT_TRUE(clock.RunUntil([&] { return !sink.Of(1, 16).empty(); }));
    const Packet shortage = sink.Of(1, 16)[0];
    EXPECT_EQ(shortage[15], frames::kShortageCode);
    EXPECT_EQ(shortage[6], 14);
    EXPECT_EQ(sink.Of(1, 1).size(), 0u);
    EXPECT_EQ(table->phase(), Phase::Seating);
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
    EXPECT_LT(std::find(codes.begin(), codes.end(), 21), std::find(codes.begin(), codes.end(), 16));
    EXPECT_EQ(sink.Of(0, 16)[0][15], frames::kShortageCode);
    EXPECT_EQ(sink.Of(0, 16)[0][6], 1) << "only alice has the coins to go on";
    EXPECT_EQ(table->seat(0).kind, SeatState::Kind::Human);
    EXPECT_TRUE(sink.disconnected.empty());
    EXPECT_EQ(table->phase(), Phase::Seating);
}

TEST_F(TableTest, ANamedDepartureLeavesABotToPlayTheGameOut) {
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
    EXPECT_EQ(TotalWith(sink.retired) - FastSettings().botCoins, total);
}

TEST_F(TableTest, AnExitNoticeEndsTheGameWithoutASettlement) {
    TwoHumansAtStaking();
    const Coins total = table->CoinsAtTable();
    Stake(1, false, 10);
    table->ExitNotice(QStringLiteral("服务器维护"));
    EXPECT_EQ(net::ReadDoubleByteAware(sink.Of(0, 22)[0], 16, 200, false),
              QStringLiteral("服务器维护"));
    EXPECT_EQ(table->phase(), Phase::Seating);
    EXPECT_EQ(table->poolUnits(), 0);
    EXPECT_EQ(table->CoinsAtTable(), total);
    EXPECT_EQ(sink.Of(0, 9).size(), 0u);
}

}  // namespace
}  // namespace kestra::server
