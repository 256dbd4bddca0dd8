// Mouse moves over the table light buttons and keys once and put them back over the bare table
// or the bars; the window chrome lights, presses, drags, minimises and closes.

#include "side/SideWindowActions.h"
#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

// Adds helpers on top of the client fixture that move the mouse over MainForm controls and then
// read back sprite numbers, the client's hover flags and whether side windows are up.
class Hover : public ClientFixture {
protected:
    // The fake screen size must be set before Start, because start-up reads it to fit the window
    // and pick the table's scale.
    void StartOn(platform::ScreenSize screen) {
        fake.screen.size = screen;
        ASSERT_TRUE(Start());
    }
    // An index of -1 addresses a control that is not an array element, such as imgword1 or Pic1.
    void Move(const QString& control, int index = -1) {
        Call([&] { client->MouseMove("MainForm", control, index); });
    }
    int Sprite(const QString& name, int index = -1) { return Main(name, index).sprite(); }
    // Returns a reference, so each read sees the client's flags as they stand after the latest
    // move.
    ui::HoverFlags& flags() { return client->hover(); }
    // The round details, put up so that a move can be seen taking them down.
    void ShowDetails() { side::ShowRoundDetails(client->context()); }
    // A window that does not exist counts as not up, the same as one that exists but is hidden.
    bool Up(const char* window) {
        const ui::Window* w = client->scene().FindWindow(window);
        return w && w->visible();
    }
};

// Each element's lit sprite is its normal sprite plus one: AnNiu(3) goes from 158 to 159 and
// ImgNum(7) from 227 to 237 only by its own numbering.
TEST_F(Hover, EachTableElementShowsItsLitPictureAndSetsItsFlag) {
    StartOn({1024, 768});
    struct Case {
        const char* control;
        int index;
        int lit;
    };
    for (const Case& c :
         {Case{"AnNiu", 0, 151}, Case{"AnNiu", 1, 153}, Case{"AnNiu", 3, 159},
          Case{"AnNiu", 8, 169}, Case{"Operation", 0, 592}, Case{"Operation", 1, 592},
          Case{"Operation", 2, 522}, Case{"ImgNum", 0, 230}, Case{"ImgNum", 7, 237},
          Case{"ImgNum", 10, 212}, Case{"ImgNum", 11, 213}, Case{"imgqieguo", 0, 811},
          Case{"imgqieguo", 1, 813}, Case{"imgword1", -1, 508}, Case{"imgword2", -1, 509}}) {
        Move(c.control, c.index);
        EXPECT_EQ(Sprite(c.control, c.index), c.lit) << c.control << c.index;
    }
    // The flags are checked only after every move, so moving on to another lit element does not
    // clear the flags of the ones lit before.
    for (int k : {0, 1, 3, 8}) EXPECT_TRUE(flags().button[k]) << k;
    for (int j = 0; j <= 2; ++j) EXPECT_TRUE(flags().stakeButton[j]) << j;
    for (int k : {0, 7, 10, 11}) EXPECT_TRUE(flags().keypad[k]) << k;
    EXPECT_TRUE(flags().phrase1);
    EXPECT_TRUE(flags().phrase2);
}

// On the reduced table AnNiu(3) lights as 290 instead of 159, while AnNiu(0) still lights as 151
// because it has no small picture.
TEST_F(Hover, TheReducedTableLightsItsSmallButtons) {
    StartOn({800, 600});
    Move("AnNiu", 3);
    EXPECT_EQ(Sprite("AnNiu", 3), 290);
    Move("AnNiu", 0);
    EXPECT_EQ(Sprite("AnNiu", 0), 151);
}

// Once an element's flag is set, a further move over it must not load any picture. This holds even
// when something else has replaced its sprite.
TEST_F(Hover, ALitElementIsNotLoadedAgain) {
    StartOn({1024, 768});
    Move("AnNiu", 5);
    Move("ImgNum", 4);
    Move("Operation", 1);
    Move("imgword1");
    // Another part of the game changes the pictures without touching the flags.
    for (auto* c :
         {&Main("AnNiu", 5), &Main("ImgNum", 4), &Main("Operation", 1), &Main("imgword1")})
        c->SetSprite(7);
    // Clearing the change mark here means changed() afterwards reflects only the repeated moves.
    client->scene().ClearChanged();
    Move("AnNiu", 5);
    Move("ImgNum", 4);
    Move("Operation", 1);
    Move("imgword1");
    EXPECT_FALSE(client->scene().changed());
    EXPECT_EQ(Sprite("AnNiu", 5), 7);
}

// Pic1 turns every lit button, stake button and key back to its normal sprite and clears their
// flags. For example, AnNiu(6) ends at 164, ImgNum(10) at 210 and imgqieguo(0) at 810. It also
// takes the round details down.
TEST_F(Hover, TheBareTableResetsEverythingAndReloadsTheBankersButtonsEveryTime) {
    StartOn({1024, 768});
    Move("AnNiu", 6);
    Move("Operation", 2);
    Move("ImgNum", 10);
    Move("imgqieguo", 0);
    ShowDetails();
    Move("Pic1");
    EXPECT_EQ(Sprite("AnNiu", 6), 164);
    EXPECT_EQ(Sprite("Operation", 2), 520);
    EXPECT_EQ(Sprite("ImgNum", 10), 210);
    EXPECT_EQ(Sprite("imgqieguo", 0), 810);
    EXPECT_FALSE(flags().button[6]);
    EXPECT_FALSE(flags().stakeButton[2]);
    EXPECT_FALSE(flags().keypad[10]);
    EXPECT_FALSE(Up("frmMingXi"));
    // No flag guards the banker's buttons: every move over the table loads them again.
    Main("imgqieguo", 1).SetSprite(813);
    ShowDetails();
    Move("Pic1");
    EXPECT_EQ(Sprite("imgqieguo", 1), 812);
    EXPECT_FALSE(Up("frmMingXi"));
}

// The bars (imgDilan, imgDinglan) reset the buttons and stake buttons but leave the keypad lit.
// ImgNum(3) stays at 233 until Pic1 turns it to 223.
TEST_F(Hover, OnlyTheBareTableResetsTheKeypad) {
    StartOn({1024, 768});
    Move("ImgNum", 3);
    Move("AnNiu", 4);
    Move("Operation", 1);
    ShowDetails();
    Move("imgDilan");
    EXPECT_EQ(Sprite("AnNiu", 4), 160);
    EXPECT_EQ(Sprite("Operation", 1), 590);
    EXPECT_EQ(Sprite("ImgNum", 3), 233);
    EXPECT_TRUE(flags().keypad[3]);
    EXPECT_FALSE(Up("frmMingXi"));
    ShowDetails();
    Move("imgDinglan");
    EXPECT_EQ(Sprite("ImgNum", 3), 233);
    EXPECT_FALSE(Up("frmMingXi"));
    Move("Pic1");
    EXPECT_EQ(Sprite("ImgNum", 3), 223);
}

// AnNiu(2) uses the 154/155 pair only while gameNumber is 0 and a start is still pending.
// Otherwise it uses 156/157.
TEST_F(Hover, StartOrContinueByTheGameNumberAndThePendingStart) {
    struct Case {
        const char* what;
        int gameNumber;
        bool startPending;
        int lit, normal;
    };
    for (const Case& c : {Case{"before_the_first_game", 0, true, 155, 154},
                          Case{"after_a_settled_game", 1, true, 157, 156},
                          Case{"start_pressed", 0, false, 157, 156}}) {
        SCOPED_TRACE(c.what);
        // A fresh client for each case keeps the flags and table state of one case from leaking
        // into the next.
        client.reset();
        client = std::make_unique<client::Client>(bundle, sound);
        SetUp();
        StartOn({1024, 768});
        // These are set after Start, because start-up resets gameNumber to 0 and startPending to
        // true.
        table().gameNumber = c.gameNumber;
        table().startPending = c.startPending;
        Move("AnNiu", 2);
        EXPECT_EQ(Sprite("AnNiu", 2), c.lit);
        Move("imgDilan");
        EXPECT_EQ(Sprite("AnNiu", 2), c.normal);
    }
}

// imgLocation turns a lit phrase button back to normal. imgword1 was never lit, so setting it to 7
// afterwards survives the next move.
TEST_F(Hover, TheLocationStripPutsThePhraseButtonsBack) {
    StartOn({1024, 768});
    Move("imgword2");
    Move("imgLocation");
    EXPECT_EQ(Sprite("imgword2"), 507);
    EXPECT_EQ(Sprite("imgword1"), 506);
    EXPECT_FALSE(flags().phrase2);
    // Only lit phrases are loaded again.
    Main("imgword1").SetSprite(7);
    Move("imgLocation");
    EXPECT_EQ(Sprite("imgword1"), 7);
}

// Hovering a portrait puts up the Information card for that seat, and moving onto a bar takes it
// down again.
TEST_F(Hover, PortraitsAndTheDetailsCaptionOpenTheirWindows) {
    StartOn({1024, 768});
    table().players[2].name = "carol";
    table().players[0].name = "alice";
    Move("Tou", 2);
    ASSERT_TRUE(Up("Information"));
    const int cardTopOpposite = client->scene().FindWindow("Information")->geometry().top;
    Move("imgDinglan");  // takes the card down
    Move("Tou", 0);
    ASSERT_TRUE(Up("Information"));
    EXPECT_NE(client->scene().FindWindow("Information")->geometry().top, cardTopOpposite)
        << "each position places the card by itself";
    EXPECT_FALSE(Up("frmMingXi"));
    Move("imgMingxi");
    EXPECT_TRUE(Up("frmMingXi"));
}

// back_kst, imgcaichi and Bird have no move handler: moving over them marks nothing changed and
// leaves AnNiu(1)'s flag set.
TEST_F(Hover, ElementsWithoutAHandlerChangeNothing) {
    StartOn({1024, 768});
    Move("AnNiu", 1);
    client->scene().ClearChanged();
    Move("back_kst", 3);
    Move("imgcaichi");
    Move("Bird");
    EXPECT_FALSE(client->scene().changed());
    EXPECT_TRUE(flags().button[1]);
}

// Runs on a 1280 x 1024 screen, where the window is framed, so the close and minimise buttons and
// the drag strip sit in the title bar.
class WindowChrome : public Hover {
protected:
    void SetUp() override {
        Hover::SetUp();
        StartOn({1280, 1024});
    }
    void Down(const QString& control, int index, int button = 1) {
        Call([&] { client->MouseDown("MainForm", control, index, button); });
    }
    // Declaring Up here hides Hover's window check of the same name inside this fixture.
    void Up(const QString& control, int index, int button = 1) {
        Call([&] { client->MouseUp("MainForm", control, index, button); });
    }
    QString Picture(const QString& name) { return Main(name, 0).picture(); }
};

// Close and minimise share the single chromeNormal flag. Lighting one blocks the other until a
// move over the frame (the empty control name) or the drag strip resets both.
TEST_F(WindowChrome, AButtonLightsOnceUntilTheMouseReachesTheFrame) {
    Move("ImgClose", 0);
    EXPECT_EQ(Picture("ImgClose"), "close_lit");
    EXPECT_FALSE(flags().chromeNormal);
    // The flag is shared: the other button does not light until the frame resets both.
    Move("ImgMin", 0);
    EXPECT_EQ(Picture("ImgMin"), "minimise_normal");
    Move("");
    EXPECT_EQ(Picture("ImgClose"), "close_normal");
    EXPECT_TRUE(flags().chromeNormal);
    Move("ImgMin", 0);
    EXPECT_EQ(Picture("ImgMin"), "minimise_lit");
    Move("LbMove");
    EXPECT_EQ(Picture("ImgMin"), "minimise_normal");
    EXPECT_EQ(Main("LbMove").cursor(), ui::Cursor::Arrow);
}

// Releasing the button turns the pressed picture back to lit, and the following move does not
// reload it. Only the drag strip puts it back to normal.
TEST_F(WindowChrome, PressingAndReleasingLeavesTheButtonLit) {
    Move("ImgClose", 0);
    Down("ImgClose", 0);
    EXPECT_EQ(Picture("ImgClose"), "close_pressed");
    Up("ImgClose", 0);
    EXPECT_EQ(Picture("ImgClose"), "close_lit");
    Move("ImgClose", 0);
    EXPECT_EQ(Picture("ImgClose"), "close_lit");
    Move("LbMove");
    EXPECT_EQ(Picture("ImgClose"), "close_normal");
}

// Only element 0 of ImgClose and ImgMin reacts. Moves, presses, releases and clicks on elements 1
// to 3 leave the pictures, the flag and the window state untouched.
TEST_F(WindowChrome, OnlyElementZeroReacts) {
    for (int i = 1; i <= 3; ++i) {
        Move("ImgMin", i);
        Down("ImgClose", i);
        Up("ImgClose", i);
        Call([&] { client->Click("MainForm", "ImgMin", i); });
    }
    EXPECT_EQ(Picture("ImgClose"), "close_normal");
    EXPECT_EQ(Picture("ImgMin"), "minimise_normal");
    EXPECT_TRUE(flags().chromeNormal);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
}

TEST_F(WindowChrome, CloseActsAsTheExitButtonAndMinimiseMinimises) {
    Call([&] { client->Click("MainForm", "ImgClose", 0); });
    const ui::Window* exit = client->scene().FindWindow("frmExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->visible());
    Call([&] { client->Click("MainForm", "ImgMin", 0); });
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
}

// Talk and huifu are added and shown here so that the test can watch the drag hide them.
TEST_F(WindowChrome, TheLeftButtonOnTheDragStripHidesTheChatWindowsAndMovesTheWindow) {
    ui::Window& talk = client->scene().AddWindow("Talk");
    ui::Window& replies = client->scene().AddWindow("huifu");
    talk.SetVisible(true);
    replies.SetVisible(true);
    // Button 2 is the right button: it requests no move and hides nothing.
    Down("LbMove", -1, 2);  // right button: nothing
    EXPECT_EQ(client->scene().main().moveRequests(), 0);
    EXPECT_TRUE(talk.visible());
    Down("LbMove", -1, 1);
    EXPECT_EQ(client->scene().main().moveRequests(), 1);
    EXPECT_FALSE(talk.visible());
    EXPECT_FALSE(replies.visible());
    EXPECT_EQ(Main("LbMove").cursor(), ui::Cursor::Move);
}

}  // namespace
}  // namespace kestra::test
