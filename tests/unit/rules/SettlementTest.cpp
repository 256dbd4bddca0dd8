// The end-of-game settlement: score board lines, leaderboard, running totals, balances and
// levels, and the pause before the next game.
#include "support/ClientFixture.h"
#include "support/TestText.h"
#include "table/PumpJobs.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

struct Block {
    int seat;
    double gross, net;
    int level;
    int outcome;  // 1 won, 2 lost, other: no result
};

// Builds a settlement frame. The room size goes in 4 big-endian bytes at offset 8 and the unit in
// byte 15. Then comes one 30-byte block per entry, starting at 16. For example, the second entry
// starts at 46: its seat byte is at 46, gross and net are little-endian 8-byte values at 51 and
// 59, level is at 67 and outcome at 68. Gross and net are cast to unsigned 64 bits, so callers
// pass whole non-negative amounts.
net::Packet SettlementFrame(std::initializer_list<Block> blocks, int room = 50, int unit = 1) {
    net::Packet f = ServerFrame(net::cmd::kSettlement);
    f.PutBigEndian(8, 4, static_cast<std::uint64_t>(room));
    f[15] = static_cast<std::uint8_t>(unit);
    int i = 0;
    for (const Block& b : blocks) {
        const std::size_t at = 16 + 30 * static_cast<std::size_t>(i++);
        f[at] = static_cast<std::uint8_t>(b.seat);
        f.PutLittleEndian(at + 5, 8, static_cast<std::uint64_t>(b.gross));
        f.PutLittleEndian(at + 13, 8, static_cast<std::uint64_t>(b.net));
        f[at + 21] = static_cast<std::uint8_t>(b.level);
        f[at + 22] = static_cast<std::uint8_t>(b.outcome);
    }
    return f;
}

class Settlement : public ClientFixture {
protected:
    // Gives players 0 to 3 the seat masks 1, 2, 4 and 8 that a block's seat byte names, and 5000
    // coins each, so every balance check below starts from the same sum.
    void SetUp() override {
        LogIn();
        const int masks[] = {1, 2, 4, 8};
        for (int p = 0; p < 4; ++p) {
            table().seats[p].seat = static_cast<std::uint8_t>(masks[p]);
            table().players[p].coins = 5000;
        }
    }
    // Advancing the fake loop by 100 ms lets the client handle the injected frame, but not long
    // enough for the 15-second continue countdown to run out.
    void Settle(const net::Packet& frame) {
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(100);
    }
    ui::Window& Board(const char* name) { return ui::SideWindow(client->scene(), name); }
    QStringList Lines(const char* board, const char* list, int index) {
        return Board(board).At(list, index).lines();
    }
};

TEST_F(Settlement, EachOutcomeIsListedItsOwnWay) {
    Settle(SettlementFrame({{1, 1000, 970, 3, 1},   // won
                            {2, 400, 388, 41, 2},   // lost
                            {4, 0, 0, 0, 2},        // lost nothing: listed like a win
                            {8, 700, 679, 40, 0}},  // no result
                           80));
    // Lists 0 to 3 of the score board are the seats' rows and lists 4 to 7 their final-score
    // lines. Seat 8 has no result, so list 3 stops after the room line and list 7 stays empty.
    const QString room = U("房间条数：80金币");
    // Only the win gets the tax line: 1000 gross, less 3%, is the 970 net.
    EXPECT_EQ(Lines("Score", "State", 0), QStringList({"", room, "", U("总分：1000金币"), "",
                                                       U("扣税3%"), "", U("总分：970金币")}));
    EXPECT_EQ(Lines("Score", "State", 4), QStringList({U("最终分：970金币")}));
    EXPECT_EQ(Lines("Score", "State", 1),
              QStringList({"", room, "", U("总分：- 400金币"), "", "", "", U("总分：-388金币")}));
    EXPECT_EQ(Lines("Score", "State", 5), QStringList({U("最终分：-388金币")}));
    EXPECT_EQ(Lines("Score", "State", 2),
              QStringList({"", room, "", U("总分：0金币"), "", "", "", U("总分：0金币")}));
    EXPECT_EQ(Lines("Score", "State", 3), QStringList({"", room, ""}));
    EXPECT_TRUE(Lines("Score", "State", 7).isEmpty());

    // The leaderboard's Grade row holds the gross, signed by the outcome, while sunScore holds the
    // net; a seat with no result gets one empty line, not none.
    EXPECT_EQ(Lines("Hero", "Grade", 0), QStringList({"1000"}));
    EXPECT_EQ(Lines("Hero", "Grade", 1), QStringList({"-400"}));
    EXPECT_EQ(Lines("Hero", "Grade", 2), QStringList({"0"}));
    EXPECT_EQ(Lines("Hero", "Grade", 3), QStringList({""})) << "no result: an empty row";
    EXPECT_EQ(Board("Hero").At("sunScore", 0).caption(), "970");
    EXPECT_EQ(Board("Hero").At("sunScore", 1).caption(), "-388");

    // Balances and counts: a win adds the net, a loss takes the gross.
    EXPECT_EQ(Main("Cash", 0).caption(), U("5970金币"));
    // A loss takes the gross, 5000 - 400 = 4600; the net 388 plays no part.
    EXPECT_EQ(Main("Cash", 1).caption(), U("4600金币"));
    EXPECT_EQ(Main("Cash", 3).caption(), U("5000金币"));
    EXPECT_EQ(table().players[0].winCount, 1);
    EXPECT_EQ(table().players[1].lossCount, 1);
    EXPECT_EQ(table().players[3].winCount + table().players[3].lossCount, 0);

    // Levels 1 to 40 are named; anything else leaves the label as it was.
    EXPECT_EQ(Main("Level", 0).caption(), U("第三级"));
    EXPECT_EQ(Main("Level", 3).caption(), U("第四十级"));
    // Levels 41 and 0 are outside 1 to 40, so these labels still show the names the players had
    // before the frame.
    EXPECT_EQ(Main("Level", 1).caption(), table().players[1].levelName);
    EXPECT_EQ(Main("Level", 2).caption(), table().players[2].levelName);
}

TEST_F(Settlement, RunningTotalsAndGameNumbersGrowOverTheGamesOfTheSitting) {
    for (int game = 1; game <= 3; ++game) {
        // Seat 1 loses only game 2, so the grades read 100, -100, 100 while the running total is
        // 97 - 97 + 97 = 97: a loss takes the net from it.
        Settle(SettlementFrame({{1, 100, 97, 1, game == 2 ? 2 : 1}}));
        // 20 seconds outlast the 15-second continue countdown between games.
        fake.loop.Advance(20000);
    }
    EXPECT_EQ(table().gameNumber, 3);
    // Each game's end gives what it freed back to the system, once.
    EXPECT_EQ(fake.app.releases, 3);
    // Each game number is padded with eleven spaces.
    EXPECT_EQ(Lines("Hero", "Num", -1),
              QStringList({"1           ", "2           ", "3           "}));
    EXPECT_EQ(Lines("Hero", "Grade", 0), QStringList({"100", "-100", "100"}));
    EXPECT_EQ(Board("Hero").At("sunScore", 0).caption(), "97");
    EXPECT_EQ(table().runningScore[0], 97);
}

// Line k of each of the five lists is game k + 1, whichever seats had a result in which game.
TEST_F(Settlement, EveryLeaderboardListGetsOneRowPerGame) {
    Settle(SettlementFrame({{1, 100, 97, 1, 1}, {2, 100, 97, 1, 2}}));
    fake.loop.Advance(20000);
    // In game 2 seat 1 has outcome 0, and seats 4 and 8 had no entry in game 1. Each of those gets
    // an empty row, so row k of every list stays game k + 1.
    Settle(SettlementFrame({{4, 300, 291, 1, 1}, {8, 300, 291, 1, 2}, {1, 0, 0, 1, 0}}));
    EXPECT_EQ(Lines("Hero", "Num", -1), QStringList({"1           ", "2           "}));
    EXPECT_EQ(Lines("Hero", "Grade", 0), QStringList({"100", ""}));
    EXPECT_EQ(Lines("Hero", "Grade", 1), QStringList({"-100", ""}));
    EXPECT_EQ(Lines("Hero", "Grade", 2), QStringList({"", "300"}));
    EXPECT_EQ(Lines("Hero", "Grade", 3), QStringList({"", "-300"}));
}

TEST_F(Settlement, GoldBarsAndABalanceThatCannotGoBelowZero) {
    table().players[0].coins = 100;
    // Unit 2 switches the caption to gold bars. Losing 400 from 100 would leave -300, but the
    // balance stops at 0.
    Settle(SettlementFrame({{1, 400, 388, 1, 2}}, 50, 2));
    EXPECT_EQ(Main("Cash", 0).caption(), U("0金条"));
}

TEST_F(Settlement, OpensThePauseBeforeTheNextGame) {
    // Sets the game flag and the lock on button 2, both of which the settlement must clear.
    table().inGame = true;
    table().buttonLocked[2] = true;
    Settle(SettlementFrame({{1, 100, 97, 1, 1}}));
    EXPECT_TRUE(Board("Score").visible());
    EXPECT_EQ(Main("Sysmsg", 0).lines(), QStringList({U("请点击【继续】按钮继续游戏！")}));
    EXPECT_EQ(Main("Sysmsg", 1).lines(), QStringList({U("游戏将在15秒内开始")}));
    EXPECT_FALSE(table().buttonLocked[2]);
    EXPECT_FALSE(table().inGame);
    EXPECT_FALSE(table().tablePrepared);
    // The countdown job is switched on and its label starts at 15 in green.
    EXPECT_TRUE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    EXPECT_EQ(Main("Number").caption(), "15");
    EXPECT_EQ(Main("Number").colour(), ui::kGreen);
    EXPECT_TRUE(Main("Time_Img").visible());
}

TEST_F(Settlement, HiddenOrWatchingTablesAreSettledQuietly) {
    // With the table hidden by the hot key and the player watching, the board is filled but stays
    // hidden, and no countdown starts.
    table().hiddenByHotKey = true;
    table().watching = true;
    Settle(SettlementFrame({{1, 100, 97, 1, 1}}));
    EXPECT_FALSE(Board("Score").visible());
    EXPECT_EQ(Lines("Score", "State", 4), QStringList({U("最终分：97金币")}));
    EXPECT_FALSE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    // The game is saved in the round history all the same.
    const auto history = fake.files.State().Read("\\info.mw");
    ASSERT_TRUE(history.has_value());
    EXPECT_TRUE(history->contains("[juNum:1]"));
}

}  // namespace
}  // namespace kestra::test
