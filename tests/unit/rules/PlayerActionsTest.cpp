// The banker's choice, start/continue, the button row, the table window's keys and the hot key.
#include <vector>

#include "net/SendPacket.h"
#include "rules/PlayerActions.h"
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"
#include "ui/Scene.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

// The local player's seat in these tests.
constexpr std::uint8_t kMySeat = 4;
// Key codes as KeyDown and Pic2_KeyDown receive them.
constexpr int kEsc = 27, kAlt = 18, kC = 67, kF1 = 112;

class PlayerActions : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        table().SetMySeat(kMySeat);
        // A known table window position and size; the Alt+C test works its expected chat window
        // position out from these.
        client->scene().main().SetGeometry({100, 50, 1000, 700});
    }
    void Button(int k) {
        Call([&] { client->Click("MainForm", "AnNiu", k); });
    }
    void Key(int key) {
        Call([&] { client->KeyDown("MainForm", key); });
    }
    void Flush() { fake.loop.Advance(100); }
    ui::Window* Find(const char* name) { return client->scene().FindWindow(name); }
    // A window as another subsystem would have created it, shown.
    ui::Window& Shown(const char* name) {
        ui::Window& w = client->scene().AddWindow(name);
        w.SetVisible(true);
        return w;
    }
    bool Visible(const char* name) {
        ui::Window* w = Find(name);
        return w && w->visible();
    }
    ui::WindowState MainState() { return client->scene().main().state(); }
};

TEST_F(PlayerActions, BankerChoiceSendsCommandFourAndClosesTheChoice) {
    // Both choices are clicked in turn, and the controls are shown again before each, so each
    // click must hide them itself.
    for (int i : {0, 1}) {
        for (int j = 0; j < 2; ++j) {
            Main("imgqieguo", j).SetVisible(true);
            Main("imgqieguo", j).SetEnabled(true);
        }
        Main("Number").SetVisible(true);
        Main("Time_Img").SetVisible(true);
        client->Click("MainForm", "imgqieguo", i);
        for (int j = 0; j < 2; ++j) {
            EXPECT_FALSE(Main("imgqieguo", j).visible());
            EXPECT_FALSE(Main("imgqieguo", j).enabled());
        }
        EXPECT_FALSE(Main("Number").visible());
        EXPECT_FALSE(Main("Time_Img").visible());
    }
    Flush();
    const auto answers = Written(net::cmd::kBankDecision);
    ASSERT_EQ(answers.size(), 2u);
    for (int i : {0, 1}) {
        net::Packet expected = net::Packet::FromSeat(net::cmd::kBankDecision, kMySeat);
        expected[8] = 2;
        // Byte 9 carries the choice: index 0 sends 1 and index 1 sends 2.
        expected[9] = i == 0 ? 1 : 2;  // give up, keep
        EXPECT_EQ(answers[static_cast<std::size_t>(i)], expected) << i;
    }
}

// A start button that is unlocked, with the table not prepared, no hand running, the continue
// countdown on, and the detail captions filled in so the test can see them cleared.
class StartButton : public PlayerActions {
protected:
    void SetUp() override {
        PlayerActions::SetUp();
        table().buttonLocked[2] = false;
        table().tablePrepared = false;
        table().inGame = false;
        transport().jobs.Start(table::kContinueCountdownSlot);
        Main("Number").SetVisible(true);
        Main("Time_Img").SetVisible(true);
        Main("OK", 0).SetVisible(false);
        Main("lblTiaoShu").SetCaption("42");
        ui::Window& details = ui::SideWindow(client->scene(), "frmMingXi");
        for (int p = 0; p < 4; ++p) {
            details.At("labName", p).SetCaption("name");
            details.At("labCoin", p).SetCaption("100");
        }
    }
    // The ready frame: a kLeaveOrContinue from the local seat with byte 15 set to 1.
    net::Packet Ready() {
        net::Packet p = net::Packet::FromSeat(net::cmd::kLeaveOrContinue, kMySeat);
        p[15] = 1;
        return p;
    }
};

TEST_F(StartButton, FirstClickPreparesTheTableAndSendsReadyOnce) {
    // A frame still queued from before is dropped with the rings.
    net::SendPacket(transport(), net::Packet::FromSeat(net::cmd::kPlayerInfo, kMySeat));
    // The z order before the click, to show that OK is raised above it.
    const int zBefore = client->scene().NextZ();
    Button(2);

    EXPECT_FALSE(table().startPending);
    EXPECT_TRUE(table().buttonLocked[2]);
    EXPECT_TRUE(table().tablePrepared);
    // The start button turns to sprite 6.
    EXPECT_EQ(Main("AnNiu", 2).sprite(), client->context().sprites.buttons[6]);
    EXPECT_TRUE(Main("OK", 0).visible());
    EXPECT_GT(Main("OK", 0).z(), zBefore) << "brought to the front";
    ui::Window& details = *Find("frmMingXi");
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(details.At("labName", p).caption(), "") << p;
        EXPECT_EQ(details.At("labCoin", p).caption(), "") << p;
    }
    EXPECT_FALSE(transport().jobs.Enabled(table::kContinueCountdownSlot));
    EXPECT_FALSE(Main("Number").visible());
    EXPECT_FALSE(Main("Time_Img").visible());
    EXPECT_EQ(Main("lblTiaoShu").caption(), "") << "the table display was reset";

    Flush();
    // The kPlayerInfo queued before the click is never written.
    EXPECT_EQ(Count(net::cmd::kPlayerInfo), 0);
    const auto ready = Written(net::cmd::kLeaveOrContinue);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], Ready());

    Button(2);  // one-shot
    Flush();
    EXPECT_EQ(Count(net::cmd::kLeaveOrContinue), 1);
}

TEST_F(StartButton, DuringAHandNothingIsSentAndThePreparedTableStays) {
    // A prepared table in the middle of a hand: the click must change nothing but the lock.
    table().tablePrepared = true;
    table().inGame = true;
    Button(2);
    Flush();
    EXPECT_EQ(Count(net::cmd::kLeaveOrContinue), 0);
    EXPECT_TRUE(table().buttonLocked[2]);
    EXPECT_TRUE(Main("OK", 0).visible());
    EXPECT_EQ(Main("lblTiaoShu").caption(), "42");
    EXPECT_TRUE(table().inGame);
}

TEST_F(StartButton, ALockedButtonOnlyTurnsToContinue) {
    table().buttonLocked[2] = true;
    // The sprite before the click, to show a locked button keeps it.
    const int sprite = Main("AnNiu", 2).sprite();
    Button(2);
    Flush();
    EXPECT_FALSE(table().startPending);
    EXPECT_EQ(Count(net::cmd::kLeaveOrContinue), 0);
    EXPECT_EQ(Main("AnNiu", 2).sprite(), sprite);
    EXPECT_FALSE(Main("OK", 0).visible());
    EXPECT_FALSE(table().tablePrepared);
    EXPECT_TRUE(transport().jobs.Enabled(table::kContinueCountdownSlot));
}

TEST_F(PlayerActions, HideButtonMinimisesAndHidesTheSideWindows) {
    for (const char* name : {"Hero", "Score", "Talk", "VosSet", "frmExit"}) Shown(name);
    // The lobby's minimise count before the click, to show this button leaves it unchanged.
    const int lobbyMinimised = fake.lobby.Minimizes();
    Button(4);
    EXPECT_EQ(MainState(), ui::WindowState::Minimized);
    for (const char* name : {"Hero", "Score", "Talk", "VosSet"})
        EXPECT_FALSE(Visible(name)) << name;
    // frmExit is not among the windows hidden by button 4.
    EXPECT_TRUE(Visible("frmExit"));
    EXPECT_EQ(fake.lobby.Minimizes(), lobbyMinimised) << "the lobby stays as it is";
}

TEST_F(PlayerActions, HideButtonCreatesNoWindows) {
    Button(4);
    // Hiding windows that do not exist leaves them uncreated.
    for (const char* name : {"Hero", "Score", "Talk", "VosSet"}) EXPECT_EQ(Find(name), nullptr);
}

TEST_F(PlayerActions, BoardButtonsToggleScoreAndHero) {
    Button(5);
    EXPECT_TRUE(Visible("Score"));
    Button(5);
    EXPECT_FALSE(Visible("Score"));
    // Score is shown again first, so the next step proves that button 6 hides it.
    Button(5);
    Button(6);
    EXPECT_FALSE(Visible("Score")) << "the leaderboard hides the score board";
    EXPECT_TRUE(Visible("Hero"));
    Button(6);
    EXPECT_FALSE(Visible("Hero"));
}

TEST_F(PlayerActions, LockedRowButtonsIgnoreClicks) {
    // Buttons 5, 6 and 8 are locked; their clicks must open nothing.
    table().buttonLocked[5] = table().buttonLocked[6] = table().buttonLocked[8] = true;
    Button(5);
    Button(6);
    Button(8);
    EXPECT_FALSE(Visible("Score"));
    EXPECT_FALSE(Visible("Hero"));
    EXPECT_FALSE(Visible("frmExit"));
}

TEST_F(PlayerActions, HelpButtonOpensTheHelpPageOfTheOperatorSite) {
    struct Case {
        const char* site;
        const char* opened;  // nullptr: nothing opened
    } cases[] = {
        {"http://www.example.test", "http://www.example.test/gameinfo/kst/index.php"},
        {"https://example.test/", "https://example.test/gameinfo/kst/index.php"},
        {"", nullptr},
        {"file:///etc", nullptr},
        {"example.test", nullptr},
    };
    // The help page path is appended only to an http or https site, and a trailing slash is not
    // doubled. An empty site, a file scheme or a site with no scheme opens nothing.
    for (const Case& c : cases) {
        // Cleared for each case, so only this click's opens are counted.
        fake.shell.opened.clear();
        client->table().operatorSite = c.site;
        Button(7);
        if (c.opened) {
            EXPECT_THAT(fake.shell.opened, ::testing::ElementsAre(QString(c.opened))) << c.site;
        } else {
            EXPECT_TRUE(fake.shell.opened.empty()) << c.site;
            // Without a site the button says so, instead of doing nothing.
            EXPECT_THAT(Lines(0),
                        ::testing::ElementsAre(QString::fromUtf8("本桌没有设置游戏规则页面。")))
                << c.site;
        }
    }
}

TEST_F(PlayerActions, ExitButtonAndEscToggleTheExitQuestion) {
    Button(8);
    EXPECT_TRUE(Visible("frmExit"));
    Key(kEsc);
    EXPECT_FALSE(Visible("frmExit"));
    Key(kEsc);
    EXPECT_TRUE(Visible("frmExit"));
}

// Every window the hot key closes, shown, with something in the leaderboard's lists.
class HotKey : public PlayerActions {
protected:
    void SetUp() override {
        PlayerActions::SetUp();
        for (const char* name : {"Information", "Talk", "huifu", "VosSet", "frmExit", "Score"})
            Shown(name);
        ui::Window& hero = ui::SideWindow(client->scene(), "Hero");
        hero.SetVisible(true);
        hero.At("Num").AddLine("1");
    }
    // The state both F1 and the pump's automatic hiding must leave: flags set, turn length 0, the
    // table minimised, every side window hidden and Hero's Num list empty.
    void ExpectHidden() {
        EXPECT_TRUE(table().hotKeyPressed);
        EXPECT_TRUE(table().autoPlay);
        EXPECT_TRUE(table().hiddenByHotKey);
        EXPECT_EQ(table().turnLength, 0);
        EXPECT_EQ(MainState(), ui::WindowState::Minimized);
        for (const char* name :
             {"Information", "Talk", "huifu", "VosSet", "frmExit", "Score", "Hero"})
            EXPECT_FALSE(Visible(name)) << name;
        EXPECT_TRUE(Find("Hero")->At("Num").lines().isEmpty());
    }
};

TEST_F(HotKey, F1HidesTheGameAndMinimisesTheLobby) {
    const int lobbyMinimised = fake.lobby.Minimizes();
    Key(kF1);
    ExpectHidden();
    // Exactly one more minimise of the lobby.
    EXPECT_EQ(fake.lobby.Minimizes(), lobbyMinimised + 1);
    EXPECT_FALSE(fake.app.Ended());
}

// Minimising the lobby comes last: when it is gone the program ends after everything else.
TEST_F(HotKey, WithoutALobbyEverythingElseIsDoneBeforeTheProgramEnds) {
    // With no lobby window left, F1 ends the program, yet the hidden state is still complete
    // afterwards.
    fake.lobby.windows.clear();
    Key(kF1);
    EXPECT_TRUE(fake.app.Ended());
    ExpectHidden();
}

TEST_F(HotKey, ThePumpThenPlaysForThePlayerUntilTheWindowIsRestored) {
    // The player is a staker with staking open, a limit of 50 and "3" typed.
    table().bankerSeat = 1;
    table().maxStake = 50;
    table().stakingOpen = true;
    table().stakeUnsent = true;
    table().expiryCount = 0;
    Main("Label13").SetCaption("3");
    Key(kF1);

    // A countdown of 0 with the slot running, so the 1100 ms advance lets the turn expire.
    table().countdown = 0;
    transport().jobs.Start(table::kTurnCountdownSlot);
    fake.loop.Advance(1100);
    const auto stakes = Written(net::cmd::kStake);
    ASSERT_EQ(stakes.size(), 1u);
    // The typed 3 is ignored: the pump sends the default stake of 1.
    EXPECT_EQ(stakes[0][15], 1) << "the default stake";
    EXPECT_EQ(table().expiryCount, 0) << "not counted while hidden";
    EXPECT_EQ(Main("Label13").caption(), "3");
    EXPECT_EQ(table().countdown, 0) << "reloaded with the hot key's turn length";

    // Restoring the table window ends auto play, clears the hot key flags and sets the turn length
    // back to 2.
    client->MainFormResized(ui::WindowState::Normal);
    EXPECT_FALSE(table().autoPlay);
    EXPECT_FALSE(table().hotKeyPressed);
    EXPECT_FALSE(table().hiddenByHotKey);
    EXPECT_EQ(table().turnLength, 2);
}

TEST_F(HotKey, ThePumpRunsItAfterTooManyExpiredTurns) {
    table().bankerSeat = 1;
    table().stakingOpen = true;
    // A threshold of 1, so a single expired turn with the countdown at 0 hides the game as F1
    // would.
    table().autoPlayThreshold = 1;
    table().countdown = 0;
    transport().jobs.Start(table::kTurnCountdownSlot);
    fake.loop.Advance(1100);
    ExpectHidden();
}

TEST_F(PlayerActions, OnlyTheHotKeyWorksOnTheReducedBackground) {
    // Esc on the reduced background opens no exit question.
    rules::Pic2_KeyDown(client->context(), kEsc);
    EXPECT_EQ(Find("frmExit"), nullptr);
    EXPECT_FALSE(table().hotKeyPressed);
    Call([&] { rules::Pic2_KeyDown(client->context(), kF1); });
    EXPECT_TRUE(table().hotKeyPressed);
}

TEST_F(PlayerActions, HotKeyWithNoSideWindowsCreatesNone) {
    Key(kF1);
    EXPECT_TRUE(table().hiddenByHotKey);
    for (const char* name : {"Information", "Talk", "huifu", "VosSet", "frmExit", "Score", "Hero"})
        EXPECT_EQ(Find(name), nullptr) << name;
}

TEST_F(PlayerActions, AltThenCShowsTheChatLogOverTheTable) {
    // The Talk window already exists with a 300×200 size, so the test can check where it is moved
    // to.
    ui::Window& talk = client->scene().AddWindow("Talk");
    talk.SetGeometry({0, 0, 300, 200});
    // Alt alone only marks the key; C has to follow for Talk to show.
    Key(kAlt);
    EXPECT_FALSE(talk.visible());
    Key(kC);
    EXPECT_TRUE(talk.visible());
    // Left 30 % and top 66 % into the table window, its size kept.
    EXPECT_EQ(talk.geometry(), (ui::WindowGeometry{100 + 300, 50 + 462, 300, 200}));
    // Both marks are cleared after opening, so a second C alone would not open Talk again.
    EXPECT_FALSE(table().altKeyMark);
    EXPECT_FALSE(table().cKeyMark);
}

TEST_F(PlayerActions, AnotherKeyBetweenAltAndCShowsNothing) {
    ui::Window& talk = client->scene().AddWindow("Talk");
    // C counts only right after Alt: a C long before, other keys, then Alt opens nothing.
    for (auto keys : {std::vector<int>{kAlt, 88, kC}, std::vector<int>{kC}, std::vector<int>{kAlt},
                      std::vector<int>{kC, 88, 9, kAlt}, std::vector<int>{kC, kAlt}}) {
        // 88 and 9 stand for unrelated keys between or around Alt and C.
        for (int key : keys) Key(key);
        EXPECT_FALSE(talk.visible());
        // Marks reset by hand between sequences, so each sequence starts with none set.
        table().altKeyMark = table().cKeyMark = false;
    }
}

TEST_F(PlayerActions, AltThenCMakesTheChatHistoryWhenItDoesNotExistYet) {
    Key(kAlt);
    Key(kC);
    // Talk did not exist before Alt+C; the key pair creates it and shows it.
    ASSERT_NE(Find("Talk"), nullptr);
    EXPECT_TRUE(Find("Talk")->visible());
    EXPECT_FALSE(table().altKeyMark);
    EXPECT_FALSE(table().cKeyMark);
}

}  // namespace
}  // namespace kestra::test
