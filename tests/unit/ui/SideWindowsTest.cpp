// The side windows' own behaviour: the player card and the round details that follow the
// mouse, the leaderboard's linked lists and its double click, the close controls, the score
// board's drag, the boards' start-up and the web panel's reports.
#include "side/RoundHistory.h"
#include "side/SideWindowActions.h"
#include "support/ClientFixture.h"
#include "support/TestText.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

class SideWindows : public ClientFixture {
protected:
    void SetUp() override { LogIn(); }
    ui::Scene& scene() { return client->scene(); }
    // Looks a side window up by name through ui::SideWindow, so the tests reach the same window
    // the client uses.
    ui::Window& Side(const char* name) { return ui::SideWindow(scene(), name); }
    bool Visible(const char* name) {
        // A window the scene does not have counts as hidden, so a test can ask before the window
        // was ever made.
        const ui::Window* w = scene().FindWindow(name);
        return w && w->visible();
    }
    void Move(const char* control, int index = -1) {
        // Mouse moves always go to controls of MainForm; index -1 is the value for a control that
        // is not part of an indexed group.
        Call([&] { client->MouseMove("MainForm", control, index); });
    }
    void Click(const char* window, const char* control, int index = -1) {
        Call([&] { client->Click(window, control, index); });
    }
    void Press(const char* window, const char* control, int index = -1) {
        // Button 1 is the button that the drag test below expects to start a window move.
        Call([&] { client->MouseDown(window, control, index, 1); });
    }
    void DoubleClick(const char* window, const char* control, int index = -1) {
        Call([&] { client->DoubleClick(window, control, index); });
    }
    // Only the name is set; the card tests treat a position with a name as seated and one without
    // as empty.
    void Seat(int p, const QString& name) { table().players[p].name = name; }
    ui::WindowGeometry Card() { return Side("Information").geometry(); }
    // Row r of the card's Inf group: the record test shows rows 0 to 8 hold name, sex, region,
    // points, credit, logins, drops, wins and losses.
    QString Inf(int r) { return Side("Information").At("Inf", r).caption(); }
    // Leaderboard lists: Num with `games` lines, each Grade(p) with grades[p] lines.
    void FillLeaderboard(int games, std::array<int, 4> grades) {
        ui::Window& hero = Side("Hero");
        // Game numbers in Num start at 1, so line g reads g + 1.
        for (int g = 0; g < games; ++g) hero.At("Num").AddLine(QString::number(g + 1));
        for (int p = 0; p < 4; ++p)
            for (int g = 0; g < grades[p]; ++g) hero.At("Grade", p).AddLine(QString::number(g));
    }
    // Selected line and top line of a leaderboard list (p -1: Num).
    std::pair<int, int> Row(int p) {
        // p below zero picks the Num list, any other p picks Grade(p); the pair is (selected line,
        // top line).
        const ui::Control& list = p < 0 ? Side("Hero").At("Num") : Side("Hero").At("Grade", p);
        return {list.selected(), list.topLine()};
    }
};

// ---- The player card ---------------------------------------------------------------------

struct CardCase {
    const char* table;
    platform::ScreenSize screen;
    ui::WindowGeometry main;
    // Worked example for the Full table: the window's left is 100 and its width 1024, so positions
    // 1 to 3 sit at 100, 100 + 1024/3 = 441 and 100 + 2*1024/3 = 782, each rounded down.
    std::array<std::pair<int, int>, 4> place;  // (left, top) of the card of positions 0 to 3
};

class PlayerCardPlaces : public SideWindows, public ::testing::WithParamInterface<CardCase> {
protected:
    void SetUp() override {
        // The screen size goes into the fake before LogIn so that the client starts on that
        // screen.
        fake.screen.size = GetParam().screen;
        LogIn();
        // The main window's geometry is set after LogIn, so it is the geometry in force when the
        // card is placed.
        scene().main().SetGeometry(GetParam().main);
    }
};

TEST_P(PlayerCardPlaces, EachPositionHasItsPlace) {
    for (int p = 0; p < 4; ++p) Seat(p, "player" + QString::number(p));
    for (int p = 0; p < 4; ++p) {
        Move("Tou", p);
        ASSERT_TRUE(Visible("Information")) << p;
        EXPECT_EQ(std::make_pair(Card().left, Card().top), GetParam().place[p]) << "position " << p;
        EXPECT_EQ(Card().width, 220);
        EXPECT_EQ(Card().height, 331);
        EXPECT_EQ(Inf(0), "player" + QString::number(p));
        // Moving onto Pic1 hides the card, so the next position's card is placed afresh.
        Move("Pic1");
        EXPECT_FALSE(Visible("Information"));
    }
}

// Positions 1 to 3 sit a third of the window's width apart (whole pixels, rounded down); the
// local player's card lower down, at a fixed share of the height on the reduced table.
INSTANTIATE_TEST_SUITE_P(
    Tables, PlayerCardPlaces,
    ::testing::Values(CardCase{"Full",
                               {1024, 768},
                               {100, 50, 1024, 768},
                               {{{100, 373}, {100, 134}, {441, 134}, {782, 134}}}},
                      CardCase{"Reduced",
                               {800, 600},
                               {10, 20, 800, 600},
                               {{{10, 180}, {10, 86}, {276, 86}, {543, 86}}}},
                      CardCase{"Framed",
                               {1280, 1024},
                               {120, 114, 1040, 796},
                               {{{128, 468}, {128, 222}, {474, 222}, {821, 222}}}}),
    [](const auto& test) { return std::string(test.param.table); });

TEST_F(SideWindows, AnEmptyPositionShowsNoCard) {
    Seat(1, "bob");
    Move("Tou", 2);
    EXPECT_FALSE(Visible("Information"));
    Move("Tou", 7);  // no such position
    // Index -1 is not a position either, so neither out-of-range index shows a card.
    Move("Tou", -1);
    EXPECT_FALSE(Visible("Information"));
}

TEST_F(SideWindows, AShownCardStaysPutUntilTheMouseReachesTheTable) {
    scene().main().SetGeometry({0, 0, 900, 600});
    Seat(1, "bob");
    Seat(3, "carol");
    Move("Tou", 1);
    const ui::WindowGeometry first = Card();
    Move("Tou", 3);
    // While the card is up, moving to another position neither moves nor refills it.
    EXPECT_EQ(Card(), first);
    EXPECT_EQ(Inf(0), "bob");
    // Each of these three controls counts as table ground: reaching it hides the card, and the
    // next card is placed for its own position.
    for (const char* ground : {"Pic1", "imgDilan", "imgDinglan"}) {
        Move(ground);
        EXPECT_FALSE(Visible("Information")) << ground;
        Move("Tou", 3);
        EXPECT_EQ(Inf(0), "carol");
        EXPECT_EQ(Card().left, first.left + 600) << "two thirds of 900 to the right";
    }
}

TEST_F(SideWindows, TheCardListsThePlayersRecord) {
    table::PlayerInfo& info = table().players[2];
    info.name = U("小红");
    info.region = U("东城");
    info.points = 1234.5;
    info.credit = 1000000;
    info.loginCount = 17;
    info.dropCount = 0;
    info.winCount = 9;
    info.lossCount = 8;
    // Sex 0 shows as female; both 1 and an out-of-range 7 show as male.
    for (auto [sex, shown] : {std::pair{0, U("女")}, {1, U("男")}, {7, U("男")}}) {
        info.sex = static_cast<std::uint8_t>(sex);
        Move("Tou", 2);
        EXPECT_EQ(Inf(1), shown) << sex;
        // The card is hidden between cases, so each Move refills it with the new sex.
        Move("Pic1");
    }
    QStringList values;
    for (int r = 0; r < 9; ++r) values << Inf(r);
    EXPECT_EQ(values, QStringList({U("小红"), U("男"), U("东城"), "1234.5", "1000000", "17", "0",
                                   "9", "8"}));
    ui::Window& card = Side("Information");
    EXPECT_EQ(card.At("Label1").caption(), U("玩家昵称"));
    EXPECT_EQ(card.At("Label9").caption(), U("败场次数"));
    EXPECT_EQ(card.At("Inf", 4).fontSize(), 12);
    EXPECT_EQ(card.At("Label2").caption(), U("性    别"));
}

// ---- The round details -------------------------------------------------------------------

TEST_F(SideWindows, RoundDetailsGrowTheirLabelsOnlyDuringAHand) {
    ui::Window& details = Side("frmMingXi");
    const ui::WindowGeometry place = details.geometry();
    // Before a hand the details show at their design size and place: 89 wide, 17 high.
    Move("imgMingxi");
    EXPECT_TRUE(details.visible());
    EXPECT_EQ(details.geometry(), place) << "the window is not moved";
    EXPECT_EQ(details.At("labName", 2).width(), 89);
    EXPECT_EQ(details.At("labCoin", 2).height(), 17);

    table().inGame = true;
    // The window is already up, so this move neither resizes nor rereads anything, even though a
    // hand has begun.
    Move("imgMingxi");  // already up: nothing more
    EXPECT_EQ(details.At("labName", 2).width(), 89);
    Move("Pic1");
    EXPECT_FALSE(details.visible());

    // The coin labels are hidden first to prove that showing the details during a hand makes them
    // visible again.
    for (int i = 0; i < 4; ++i) details.At("labCoin", i).SetVisible(false);
    Move("imgMingxi");
    EXPECT_TRUE(details.visible());
    for (int i = 0; i < 4; ++i) {
        for (const char* label : {"labName", "labCoin"}) {
            const ui::Control& c = details.At(label, i);
            EXPECT_EQ(std::make_pair(c.width(), c.height()), std::make_pair(105.0, 25.0))
                << label << i;
            EXPECT_TRUE(c.visible()) << label << i;
        }
    }
    // During a hand each coin label is put above the name label in the same row.
    EXPECT_GT(details.At("labCoin", 3).z(), details.At("labName", 3).z());
}

// ---- The leaderboard ---------------------------------------------------------------------

// Scrolling any of the leaderboard's five lists scrolls the other four to the same top line.
TEST_F(SideWindows, TheLeaderboardListsScrollTogether) {
    // Grade 3 holds only 12 lines, so the scroll to 25 stops at its last line, 11.
    FillLeaderboard(40, {40, 40, 40, 12});
    Call([&] { client->ScrollList("Hero", "Grade", 1, 25); });
    EXPECT_EQ(Row(-1).second, 25);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Row(p).second, 25) << p;
    EXPECT_EQ(Row(3).second, 11) << "as far as its own lines go";
    Call([&] { client->ScrollList("Hero", "Num", -1, 3); });
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Row(p).second, 3) << p;
    // The score board's lists scroll by themselves.
    ui::Window& score = Side("Score");
    for (int g = 0; g < 30; ++g) score.At("State", 0).AddLine(QString::number(g));
    // Scrolling State(0) leaves State(1) at 0, so the score board has no linked scrolling.
    Call([&] { client->ScrollList("Score", "State", 0, 10); });
    EXPECT_EQ(score.At("State", 0).topLine(), 10);
    EXPECT_EQ(score.At("State", 1).topLine(), 0);
}

// The rows follow as the button goes down: a release outside the list leaves them in step.
TEST_F(SideWindows, APressOnAnyLeaderboardListSelectsTheSameRowEverywhere) {
    FillLeaderboard(6, {6, 6, 6, 2});  // position 3 has no grade for games 3 to 6
    ui::Window& hero = Side("Hero");
    hero.At("Grade", 2).SetSelected(3);
    hero.At("Grade", 2).SetTopLine(1);
    Press("Hero", "Grade", 2);
    EXPECT_EQ(Row(-1), std::make_pair(3, 1));
    EXPECT_EQ(Row(0), std::make_pair(3, 1));
    EXPECT_EQ(Row(1), std::make_pair(3, 1));
    EXPECT_EQ(Row(3), std::make_pair(-1, 1)) << "a list without that row selects nothing";

    hero.At("Num").SetSelected(0);
    hero.At("Num").SetTopLine(0);
    Press("Hero", "Num");
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Row(p), std::make_pair(0, 0)) << p;

    hero.At("Num").SetSelected(5);
    hero.At("Num").SetTopLine(5);
    Press("Hero", "Num");
    EXPECT_EQ(Row(3), std::make_pair(-1, 1)) << "scrolled as far as its lines go";
    Press("Hero", "Grade", 9);  // no such list: nothing happens
    // Row 0 still shows the 5 and 5 copied by the earlier press.
    EXPECT_EQ(Row(0), std::make_pair(5, 5));
}

TEST_F(SideWindows, ADoubleClickShowsTheScoreBoardOfThatGame) {
    ui::Window& score = Side("Score");
    for (const char* game : {"first", "second"}) {
        for (int i = 0; i < 8; ++i) {
            score.At("State", i).ClearLines();
            score.At("State", i).AddLine(game);
        }
        // The board is saved as game 1 when it holds "first" and as game 2 when it holds "second".
        side::SaveHistory(client->context(), game[0] == 'f' ? 1 : 2);
    }
    FillLeaderboard(2, {2, 2, 2, 2});
    ui::Window& hero = Side("Hero");
    hero.At("Num").SetSelected(0);
    DoubleClick("Hero", "Num");
    EXPECT_TRUE(score.visible());
    EXPECT_EQ(score.At("State", 0).lines(), QStringList({"first"}));

    score.SetVisible(false);
    hero.At("Grade", 1).SetSelected(1);
    DoubleClick("Hero", "Grade", 1);
    EXPECT_TRUE(score.visible());
    EXPECT_EQ(score.At("State", 7).lines(), QStringList({"second"}));

    // No row chosen asks for game 0: nothing is loaded, and the board shows all the same.
    score.SetVisible(false);
    // State 0 is emptied first, so an empty list afterwards shows that nothing was loaded.
    score.At("State", 0).ClearLines();
    hero.At("Grade", 3).SetSelected(-1);
    DoubleClick("Hero", "Grade", 3);
    EXPECT_TRUE(score.visible());
    EXPECT_TRUE(score.At("State", 0).lines().isEmpty());
}

TEST_F(SideWindows, TheLeaderboardStartsUpCentredAndScrolledToItsLastGames) {
    scene().main().SetGeometry({40, 30, 1000, 700});
    ui::Window& hero = side::Board(client->context(), "Hero");
    EXPECT_EQ(hero.geometry(),
              (ui::WindowGeometry{40 + (1000 - 655) / 2, 30 + (700 - 454) / 2, 655, 454}));
    EXPECT_EQ(hero.state(), ui::WindowState::Normal);
    FillLeaderboard(12, {12, 0, 12, 12});
    side::StartUpBoard(scene(), hero);
    EXPECT_EQ(hero.At("Grade", 0).topLine(), 11);
    EXPECT_EQ(hero.At("Grade", 1).topLine(), 0);
    EXPECT_EQ(hero.At("Num").topLine(), 0) << "the game numbers are not scrolled";
}

// ---- Close controls and the drag ---------------------------------------------------------

TEST_F(SideWindows, CloseControlsHideTheirWindow) {
    const std::pair<const char*, const char*> closers[] = {{"Score", "Image1"}, {"Hero", "Image1"}};
    for (auto [window, control] : closers) {
        // Both controls in each window's Image1 group close it, so each is tried on a window shown
        // again first.
        for (int i : {0, 1}) {
            Side(window).SetVisible(true);
            Click(window, control, i);
            EXPECT_FALSE(Visible(window)) << window << i;
        }
    }
    // ShowMessage puts the text in ChuPai's Label2 and shows the window.
    ui::ShowMessage(scene(), U("请点击数字键盘按钮加注！"));
    ASSERT_TRUE(Visible("ChuPai"));
    Click("ChuPai", "Label1");
    EXPECT_FALSE(Visible("ChuPai"));
    // Clicking Label1 hides the window but leaves its text in place.
    EXPECT_EQ(Side("ChuPai").At("Label2").caption(), U("请点击数字键盘按钮加注！"));
}

TEST_F(SideWindows, TheScoreBoardIsDraggedByItsBackgroundWithTheLeftButton) {
    ui::Window& score = Side("Score");
    // Button 2 on the background and button 1 on a State list both request no move.
    Call([&] { client->MouseDown("Score", "", -1, 2); });
    Call([&] { client->MouseDown("Score", "State", 1, 1); });
    EXPECT_EQ(score.moveRequests(), 0);
    // Only button 1 on the background itself, named by the empty control name, requests a move.
    Call([&] { client->MouseDown("Score", "", -1, 1); });
    EXPECT_EQ(score.moveRequests(), 1);
}

// ---- The web panel -----------------------------------------------------------------------

TEST_F(SideWindows, AFailedPageKeepsTheWebPanelHiddenForTheRun) {
    ui::Control& panel = Main("WebBrowser1");
    const ui::Control& logo = Main("Bird");
    // The panel is moved away first, so the check below shows that DocumentComplete placed it 2
    // pixels in from the logo.
    panel.Move(0, 0);
    side::WebBrowser1_DocumentComplete(client->context());
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(std::make_pair(panel.left(), panel.top()),
              std::make_pair(logo.left() + 2, logo.top() + 2));

    // A navigation error hides the panel and sets adFailed, and a later DocumentComplete no longer
    // shows it.
    side::WebBrowser1_NavigateError(client->context());
    EXPECT_FALSE(panel.visible());
    side::WebBrowser1_DocumentComplete(client->context());
    EXPECT_FALSE(panel.visible());
    EXPECT_TRUE(table().adFailed);
}

}  // namespace
}  // namespace kestra::test
