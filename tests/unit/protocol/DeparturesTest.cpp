// Players leaving, players short of coins and the server's exit notice.
#include "support/ClientFixture.h"
#include "support/TestText.h"
#include "table/PumpJobs.h"
#include "text/Gbk.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

// Byte 6 holds the positions that remain, one bit per position (1 << p, as SetUp seats them); byte
// 15 holds the code. For example, 13 is binary 1101: bit 1 is clear, so position 1 left.
net::Packet SeatsFrame(int remaining, int what) {
    net::Packet f = ServerFrame(net::cmd::kLeaveOrContinue);
    f[6] = static_cast<std::uint8_t>(remaining);
    f[15] = static_cast<std::uint8_t>(what);
    return f;
}

net::Packet PlayerLeftFrame(const QByteArray& account) {
    net::Packet f = ServerFrame(net::cmd::kPlayerLeft);
    // The account bytes are copied from offset 16 exactly as given; the empty account writes
    // nothing.
    for (int i = 0; i < account.size(); ++i) f[16 + i] = static_cast<std::uint8_t>(account[i]);
    return f;
}

class Departures : public ClientFixture {
protected:
    // Seat p gets mask 1 << p. Each position gets a name, a cash caption and a visible OK mark, so
    // Cleared can tell which positions were emptied. The time of day 9:05:07 shows up in Sysmsg
    // lines as "9:5:7", unpadded.
    void SetUp() override {
        LogIn();
        const char* accounts[] = {"me", "lefty", "oppo", "righty"};
        const char* names[] = {"我", "甲", "乙", "丙"};
        for (int p = 0; p < 4; ++p) {
            table().seats[p] = {accounts[p], static_cast<std::uint8_t>(1 << p)};
            table().players[p].name = U(names[p]);
            Main("Nid", p).SetCaption("[x] " + U(names[p]));
            Main("Cash", p).SetCaption("100");
            Main("OK", p).SetVisible(true);
        }
        table().playerCount = 4;
        table().tablePrepared = true;
        table().inGame = true;
        fake.loop.SetTimeOfDay((9 * 3600 + 5 * 60 + 7) * 1000);
    }
    // After injecting the frame, 100 ms of virtual time pass so the pump handles it.
    void Receive(const net::Packet& frame) {
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(100);
    }
    // A position counts as cleared only if its captions, OK mark, seat name and player name are
    // all gone.
    bool Cleared(int p) {
        return Main("Nid", p).caption().isEmpty() && Main("Cash", p).caption().isEmpty() &&
               !Main("OK", p).visible() && table().seats[p].name.isEmpty() &&
               table().players[p].name.isEmpty();
    }
    QString Notice() {
        ui::Window* notice = client->scene().FindWindow("frmOtherExit");
        // Returns the notice label's caption only while frmOtherExit is visible; otherwise it
        // returns empty.
        return notice && notice->visible() ? notice->At("Label1").caption() : QString();
    }
    bool BoardShown(const char* name) {
        ui::Window* board = client->scene().FindWindow(name);
        return board && board->visible();
    }
};

TEST_F(Departures, AnotherPlayerLeavingEndsTheGameWithANotice) {
    transport().jobs.Start(table::kContinueCountdownSlot);
    const std::int64_t start = fake.loop.NowMs();
    Receive(SeatsFrame(13, 1));  // seat 2 (position 1) left
    EXPECT_TRUE(Cleared(1));
    EXPECT_FALSE(Cleared(2));
    EXPECT_EQ(table().playerCount, 3);
    EXPECT_FALSE(table().tablePrepared);
    EXPECT_FALSE(table().inGame);
    EXPECT_FALSE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    EXPECT_EQ(Main("Sysmsg", 0).lines(), QStringList({U("甲退出了游戏！ 9:5:7")}));
    EXPECT_TRUE(BoardShown("Hero"));
    // At least two seconds of virtual time pass before the notice, and the connection stays up.
    EXPECT_GE(fake.loop.NowMs() - start, 2000);
    EXPECT_EQ(Notice(), U("玩家甲退出了游戏！游戏结束！"));
    EXPECT_TRUE(fake.socket.IsConnected());
    EXPECT_FALSE(fake.app.Ended());
}

TEST_F(Departures, IgnoredCodesAndNobodyLeavingChangeNothing) {
    // Codes 0 and 2 are not handled here, and 15 (binary 1111) means nobody left.
    for (auto [remaining, what] : {std::pair{13, 0}, std::pair{13, 2}, std::pair{15, 1}}) {
        Receive(SeatsFrame(remaining, what));
        for (int p = 0; p < 4; ++p) EXPECT_FALSE(Cleared(p)) << remaining << "/" << what;
        EXPECT_TRUE(Notice().isEmpty());
    }
}

TEST_F(Departures, TheServerRemovingTheLocalPlayerEndsTheProgram) {
    // 14 is binary 1110: bit 0, the local player's position, is clear.
    Receive(SeatsFrame(14, 1));
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_FALSE(fake.socket.IsConnected());
}

// While watching, any player leaving shows one dialog and ends the program.
TEST_F(Departures, AWatcherStopsWatchingWhenSomebodyLeaves) {
    table().watching = true;
    Receive(PlayerLeftFrame("oppo"));
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, U("有用户退出，旁观结束！"));
    EXPECT_TRUE(fake.app.Ended());
}

// remaining is the byte 6 mask. line is the Sysmsg text, and notice is the frmOtherExit caption.
// cleared lists the positions already emptied while the client waits.
struct Shortage {
    int remaining;
    const char* line;
    const char* notice;
    std::vector<int> cleared;
};

class CoinShortage : public Departures, public ::testing::WithParamInterface<Shortage> {};

TEST_P(CoinShortage, NamesThePlayersAndSendsTheTableBackToTheLobby) {
    const Shortage& c = GetParam();
    // The line is what the player reads while the client waits two seconds.
    QStringList line;
    std::vector<bool> clearedDuringWait;
    // Captures the state during the wait. The check below starts at p = 1, because the local
    // position is not checked during the wait.
    fake.loop.onSleep = [&](int) {
        line = Main("Sysmsg", 0).lines();
        for (int p = 0; p < 4; ++p) clearedDuringWait.push_back(Cleared(p));
    };
    const int restores = fake.lobby.Restores();
    Receive(SeatsFrame(c.remaining, 3));
    EXPECT_EQ(line, QStringList({U(c.line)}));
    ASSERT_EQ(clearedDuringWait.size(), 4u);
    for (int p = 1; p < 4; ++p) {
        const bool expected = std::find(c.cleared.begin(), c.cleared.end(), p) != c.cleared.end();
        EXPECT_EQ(clearedDuringWait[p], expected) << p;
    }
    EXPECT_EQ(Notice(), U(c.notice));
    EXPECT_EQ(fake.lobby.Restores(), restores + 1);
    // After the wait, the lobby is restored once and the main window minimised. The client
    // disconnects without ending the program.
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
    EXPECT_FALSE(fake.socket.IsConnected());
    EXPECT_FALSE(fake.app.Ended());
    // The table is empty for the lobby's next message.
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(Cleared(p)) << p;
}

// 14 = 1110, so only the local position is short. 5 = 0101, so positions 1 and 3 (甲 and 丙) are
// short and cleared. 10 = 1010, so position 2 (乙) and the local player are short; only 2 is
// cleared during the wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinShortage,
    ::testing::Values(
        Shortage{14, "玩家，me金币不够，退出游戏！", "您的金币不够，退出游戏！游戏结束！", {}},
        Shortage{
            5, "玩家甲，丙金币不够，退出游戏！", "甲，丙的金币不够，退出游戏！游戏结束！", {1, 3}},
        Shortage{10,
                 "玩家乙，me金币不够，退出游戏！",
                 "乙以及您的金币不够，退出游戏！游戏结束！",
                 {2}}));

TEST_F(Departures, ANamedPlayerLeavingEmptiesHisPositionAndTheCoins) {
    // With no coin sprites and Label13 showing 12, the departure is expected to clear Label13 as
    // well.
    table().coinSprites = 0;
    Main("Label13").SetCaption("12");
    Receive(PlayerLeftFrame("righty"));
    EXPECT_TRUE(Cleared(3));
    EXPECT_EQ(table().playerCount, 3);
    // Unlike the seats-frame departure, this Sysmsg line has no exclamation mark and no notice
    // follows.
    EXPECT_EQ(Main("Sysmsg", 0).lines(), QStringList({U("丙退出了游戏 9:5:7")}));
    EXPECT_TRUE(Main("Label13").caption().isEmpty());
    EXPECT_TRUE(Notice().isEmpty());
    EXPECT_FALSE(fake.app.Ended());

    // An account that sits nowhere, or none at all, vacates nothing.
    for (const QByteArray& nobody : {QByteArray("stranger"), QByteArray()}) {
        Receive(PlayerLeftFrame(nobody));
        for (int p = 0; p < 3; ++p) EXPECT_FALSE(Cleared(p)) << nobody.constData();
        EXPECT_FALSE(fake.app.Ended());
    }
    // Naming the local player's account ends the program.
    Receive(PlayerLeftFrame("me"));
    EXPECT_TRUE(fake.app.Ended());
}

TEST_F(Departures, TheServersExitNoticeIsShownAfterTwoSeconds) {
    net::Packet f = ServerFrame(net::cmd::kExitNotice);
    const QByteArray text = text::ToGbk(U("服务器维护，游戏结束！"));
    // The notice text is copied into the frame as GBK bytes from offset 16.
    for (int i = 0; i < text.size(); ++i) f[16 + i] = static_cast<std::uint8_t>(text[i]);
    const std::int64_t start = fake.loop.NowMs();
    Receive(f);
    // The notice appears only after at least two seconds of virtual time; the game is then marked
    // over and the Hero board shown.
    EXPECT_GE(fake.loop.NowMs() - start, 2000);
    EXPECT_EQ(Notice(), U("服务器维护，游戏结束！"));
    EXPECT_FALSE(table().inGame);
    EXPECT_TRUE(BoardShown("Hero"));
}

}  // namespace
}  // namespace kestra::test
