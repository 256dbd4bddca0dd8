// The table window and the lobby take turns on the screen, on a window system that confirms a
// minimise and on one that never does (and reports the window Normal again a moment after).

#include "fakes/FakeTableWindow.h"
#include "rules/PlayerActions.h"
#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

using fakes::FakeTableWindow;
using Step = ui::TableWindowStates::Step;
using ui::WindowState;

// Drives the client's table window through leaving, the hot-key hide, showing again and a user
// restore, once on each kind of window system. A FakeTableWindow turns the window system's state
// changes into MainFormResized calls. Each test acts through the client, advances the fake loop so
// the answers arrive, then checks the lobby's restore and minimise posts, the native window's
// mapping and the Scene's window state. A separate table test feeds TableWindowStates::Apply
// directly and checks the single step it asks for.
class TableWindowTurns : public ClientFixture,
                         public ::testing::WithParamInterface<FakeTableWindow::Kind> {
protected:
    // Login finishes before the window exists, so its reports reach a logged-in client. The 10 ms
    // advance lets the window map, and the lobby's posts are cleared so each test counts only its
    // own.
    void SetUp() override {
        StartAndLogIn();
        AnswerLogin();
        window = std::make_unique<FakeTableWindow>(
            fake.loop, client->scene(), GetParam(),
            [this](WindowState state) { Call([&] { client->MainFormResized(state); }); });
        fake.loop.Advance(10);
        ASSERT_TRUE(window->mapped());
        fake.lobby.posts.clear();
    }
    // The fake window goes first, since its callback captures this and calls into the client.
    void TearDown() override { window.reset(); }
    // Button 8 of the row opens the exit dialog, whose close button leaves the table.
    void LeaveTheTable() {
        client->Click("MainForm", "AnNiu", 8);
        Call([&] { client->Click("frmExit", "pbCloseMe"); });
        fake.loop.Advance(100);  // the window system's answers come in
    }
    WindowState SceneState() { return client->scene().main().state(); }

    std::unique_ptr<FakeTableWindow> window;
};

TEST_P(TableWindowTurns, LeavingShowsTheLobbyAndKeepsItShown) {
    LeaveTheTable();
    EXPECT_EQ(fake.lobby.Restores(), 1);
    EXPECT_EQ(fake.lobby.Minimizes(), 0) << "a Normal echo is no restore of the table";
    EXPECT_FALSE(window->mapped());
    EXPECT_EQ(SceneState(), WindowState::Minimized);
    EXPECT_EQ(window->minimiseRequests(), 1);
}

TEST_P(TableWindowTurns, TheAutomaticHideMinimisesOnceAndStaysHidden) {
    Call([&] { client->KeyDown("MainForm", rules::kHotKey); });
    fake.loop.Advance(100);
    // More changes of the Scene while hidden send no second minimise.
    Event([&] { Main("Label13").SetCaption(QStringLiteral("9")); });
    fake.loop.Advance(100);
    EXPECT_EQ(window->minimiseRequests(), 1);
    EXPECT_EQ(fake.lobby.Minimizes(), 1);
    EXPECT_FALSE(window->mapped());
    EXPECT_EQ(SceneState(), WindowState::Minimized);
    EXPECT_TRUE(table().hiddenByHotKey) << "the table was not restored";
    EXPECT_TRUE(table().autoPlay);
}

TEST_P(TableWindowTurns, ShowingTheTableAgainMapsItAndThenMinimisesTheLobby) {
    LeaveTheTable();
    fake.lobby.posts.clear();
    Event([&] { client->scene().main().SetState(WindowState::Normal); });
    fake.loop.Advance(100);
    EXPECT_TRUE(window->mapped());
    EXPECT_EQ(SceneState(), WindowState::Normal);
    EXPECT_EQ(fake.lobby.Minimizes(), 1) << "the table reported back on the screen";
    // Only the echoing system needs one remap to bring the table back; on the confirming one a
    // Show is enough.
    EXPECT_EQ(window->remaps(), GetParam() == FakeTableWindow::Kind::EchoesNormal ? 1 : 0);
}

TEST_P(TableWindowTurns, AUserRestoreEndsTheHotKeyHide) {
    Call([&] { client->KeyDown("MainForm", rules::kHotKey); });
    fake.loop.Advance(100);
    fake.lobby.posts.clear();
    // The window system restores the window itself, so the hide flag and autoPlay clear without
    // any remap by the client.
    window->RestoredByUser();
    fake.loop.Advance(100);
    EXPECT_TRUE(window->mapped());
    EXPECT_EQ(SceneState(), WindowState::Normal);
    EXPECT_EQ(fake.lobby.Minimizes(), 1);
    EXPECT_FALSE(table().hiddenByHotKey);
    EXPECT_FALSE(table().autoPlay);
    EXPECT_EQ(window->remaps(), 0) << "the window system brought it back itself";
}

// The lambda names the two instances Confirming and Echoing in the test names.
INSTANTIATE_TEST_SUITE_P(WindowSystems, TableWindowTurns,
                         ::testing::Values(FakeTableWindow::Kind::ConfirmsMinimise,
                                           FakeTableWindow::Kind::EchoesNormal),
                         [](const auto& test) {
                             return test.param == FakeTableWindow::Kind::ConfirmsMinimise
                                        ? "Confirming"
                                        : "Echoing";
                         });

// The steps asked of the native window, on each kind of window system.
TEST(TableWindowStates, StepsForEachWindowSystem) {
    // Each case sets the window system's kind, whether our own minimise was applied first, the
    // wanted state, the native window's shown and minimised flags, and the expected step.
    struct Case {
        bool confirms;
        bool minimisedBefore;  // a minimise of ours went before
        WindowState wanted;
        bool shown, nativeMinimized;
        Step step;
    };
    // On a confirming system a wanted Minimized with the window already natively minimised asks
    // nothing. On the other kind, a Minimized after our own minimise asks nothing, and a later
    // Normal with the window shown and not minimised asks Remap.
    const Case cases[] = {
        {true, false, WindowState::Minimized, true, false, Step::Minimise},
        {true, false, WindowState::Minimized, true, true, Step::None},
        {true, false, WindowState::Normal, true, true, Step::Show},
        {true, false, WindowState::Normal, false, false, Step::Show},
        {true, false, WindowState::Normal, true, false, Step::None},
        {false, false, WindowState::Minimized, true, false, Step::Minimise},
        {false, true, WindowState::Minimized, true, false, Step::None},
        {false, true, WindowState::Normal, true, false, Step::Remap},
        {false, false, WindowState::Normal, false, false, Step::Show},
        {false, false, WindowState::Normal, true, false, Step::None},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh TableWindowStates, so the earlier minimise of one case never
        // carries into the next.
        ui::TableWindowStates states(c.confirms);
        // The earlier minimise is applied with the window shown and not natively minimised, as it
        // is before any minimise.
        if (c.minimisedBefore) states.Apply(WindowState::Minimized, true, false);
        EXPECT_EQ(states.Apply(c.wanted, c.shown, c.nativeMinimized), c.step)
            << "confirms " << c.confirms << " before " << c.minimisedBefore << " wanted "
            << static_cast<int>(c.wanted) << " shown " << c.shown;
    }
}

}  // namespace
}  // namespace kestra::test
