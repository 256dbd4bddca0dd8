// What the Scene records for its view: each control whose shown state changed, as it was before
// the first change since the view last took the records; the whole window when the window
// itself changed; nothing at all for a value set to what it already is.

#include <gtest/gtest.h>

#include <functional>

#include "ui/Scene.h"

namespace kestra::test {
namespace {

class SceneChanges : public ::testing::Test {
protected:
    void SetUp() override {
        coin.SetGeometry(10, 20, 30, 30);
        coin.SetSprite(801);
        label.SetGeometry(5, 5, 80, 16);
        label.SetCaption("pool");
        list.AddLine("first");
        main.SetGeometry({0, 0, 1024, 768});
        main.SetVisible(true);
        scene.ClearChanged();
        scene.SetChangeListener([this] { ++notified; });
    }
    const ui::WindowChanges& changes() const { return main.changes(); }

    ui::Scene scene;
    ui::Window& main = scene.main();
    ui::Control& coin = main.Add("imgCoin", 3, ui::ControlKind::Picture);
    ui::Control& label = main.Add("lblCaiChi", -1, ui::ControlKind::Label);
    ui::Control& list = main.Add("Sysmsg", 0, ui::ControlKind::List);
    int notified = 0;
};

TEST_F(SceneChanges, EachShownChangeRecordsTheControlAsItWasBefore) {
    struct Case {
        const char* what;
        ui::Control* control;
        std::function<void()> change;
        std::function<bool(const ui::Control& before)> wasAsBefore;
    };
    const Case cases[] = {
        {"moved", &coin, [&] { coin.Move(40, 50); },
         [](const ui::Control& b) { return b.left() == 10 && b.top() == 20; }},
        {"resized", &coin, [&] { coin.Resize(12, 12); },
         [](const ui::Control& b) { return b.width() == 30; }},
        {"hidden", &coin, [&] { coin.SetVisible(false); },
         [](const ui::Control& b) { return b.visible(); }},
        {"another sprite", &coin, [&] { coin.SetSprite(802); },
         [](const ui::Control& b) { return b.sprite() == 801; }},
        {"a design picture", &coin, [&] { coin.SetPicture("bar_bottom"); },
         [](const ui::Control& b) { return b.picture().isEmpty(); }},
        {"stretched", &coin, [&] { coin.SetStretch(true); },
         [](const ui::Control& b) { return !b.stretch(); }},
        {"raised", &coin, [&] { coin.BringToFront(); },
         [](const ui::Control& b) { return b.z() == 0; }},
        {"new text", &label, [&] { label.SetCaption("pool 20"); },
         [](const ui::Control& b) { return b.caption() == "pool"; }},
        {"new colour", &label, [&] { label.SetColour(ui::kRed); },
         [](const ui::Control& b) { return b.colour() == ui::kBlack; }},
        {"a line added", &list, [&] { list.AddLine("second"); },
         [](const ui::Control& b) { return b.lines() == QStringList{"first"}; }},
        {"lines cleared", &list, [&] { list.ClearLines(); },
         [](const ui::Control& b) { return !b.lines().isEmpty(); }},
    };
    for (const Case& k : cases) {
        scene.ClearChanged();
        notified = 0;
        k.change();
        EXPECT_TRUE(scene.changed()) << k.what;
        EXPECT_EQ(notified, 1) << k.what;
        EXPECT_FALSE(changes().whole) << k.what;
        ASSERT_EQ(changes().controls.size(), 1u) << k.what;
        const ui::ControlChange& record = changes().controls.front();
        EXPECT_EQ(record.now, k.control) << k.what;
        ASSERT_TRUE(record.before.has_value()) << k.what;
        EXPECT_TRUE(k.wasAsBefore(*record.before)) << k.what;
    }
}

// A coin that moves several times before the view looks is one record, holding where it stood
// when the first move came.
TEST_F(SceneChanges, LaterChangesKeepTheFirstRecord) {
    coin.Move(40, 50);
    coin.Move(70, 80);
    coin.SetSprite(805);
    ASSERT_EQ(changes().controls.size(), 1u);
    EXPECT_EQ(changes().controls[0].before->left(), 10);
    EXPECT_EQ(changes().controls[0].before->sprite(), 801);
    EXPECT_EQ(notified, 1);

    // Once the view has taken them, the next move is recorded from where the coin is now.
    ui::WindowChanges taken;
    main.TakeChanges(taken);
    EXPECT_FALSE(changes().any());
    EXPECT_EQ(taken.controls.size(), 1u);
    coin.Move(90, 90);
    ASSERT_EQ(changes().controls.size(), 1u);
    EXPECT_EQ(changes().controls[0].before->left(), 70);
}

TEST_F(SceneChanges, CreatedAndRemovedControls) {
    ui::Control& added = main.Add("imgCoin", 9, ui::ControlKind::Picture);
    ASSERT_EQ(changes().controls.size(), 1u);
    EXPECT_EQ(changes().controls[0].now, &added);
    EXPECT_FALSE(changes().controls[0].before.has_value());
    // Created and gone again before the view looked: nothing to paint.
    EXPECT_TRUE(main.Remove("imgCoin", 9));
    EXPECT_TRUE(changes().controls.empty());

    // A removed control leaves its last shown state, whether it had changed before or not.
    label.SetCaption("pool 5");
    EXPECT_TRUE(main.Remove("lblCaiChi", -1));
    EXPECT_TRUE(main.Remove("imgCoin", 3));
    ASSERT_EQ(changes().controls.size(), 2u);
    for (const ui::ControlChange& record : changes().controls) {
        EXPECT_EQ(record.now, nullptr);
        ASSERT_TRUE(record.before.has_value());
    }
    EXPECT_EQ(changes().controls[0].before->caption(), "pool");
    EXPECT_EQ(changes().controls[1].before->sprite(), 801);
}

TEST_F(SceneChanges, WindowChangesRepaintTheWholeWindowOrOnlyApplyIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool whole;
    };
    const Case cases[] = {
        {"resized",
         [&] {
             main.SetGeometry({0, 0, 800, 600});
         },
         true},
        {"hidden", [&] { main.SetVisible(false); }, true},
        {"minimised", [&] { main.SetState(ui::WindowState::Minimized); }, true},
        {"framed",
         [&] {
             main.SetFrame("frame_skin", {{{0, 0, 8, 8}, {0, 0, 8, 8}}});
         },
         true},
        {"new caption", [&] { main.SetCaption("kst"); }, true},
        {"moved on the screen",
         [&] {
             main.SetGeometry({30, 40, main.geometry().width, main.geometry().height});
         },
         false},
        {"made top-most", [&] { main.SetTopMost(true); }, false},
        {"raised once", [&] { main.RaiseOnce(); }, false},
        {"a focus request", [&] { main.RequestFocus("Text1"); }, false},
    };
    for (const Case& k : cases) {
        scene.ClearChanged();
        notified = 0;
        coin.Move(coin.left() + 1, 0);  // a control record, which a whole repaint makes needless
        k.change();
        EXPECT_TRUE(changes().window) << k.what;
        EXPECT_EQ(changes().whole, k.whole) << k.what;
        EXPECT_EQ(changes().controls.size(), k.whole ? 0u : 1u) << k.what;
        // While the whole window is to be repainted, control changes are not recorded.
        label.SetCaption(k.what);
        EXPECT_EQ(changes().controls.size(), k.whole ? 0u : 2u) << k.what;
        EXPECT_EQ(notified, 1) << k.what;
    }
}

TEST_F(SceneChanges, SettingWhatIsAlreadyThereRecordsAndSchedulesNothing) {
    coin.BringToFront();
    scene.ClearChanged();
    notified = 0;
    const std::function<void()> sameAgain[] = {
        [&] { coin.SetVisible(true); },
        [&] { coin.Move(10, 20); },
        [&] { coin.SetGeometry(10, 20, 30, 30); },
        [&] { coin.SetSprite(801); },
        [&] { coin.BringToFront(); },
        [&] { label.SetCaption("pool"); },
        [&] { label.SetColour(ui::kBlack); },
        [&] { label.SetEnabled(true); },
        [&] { list.SetTopLine(0); },
        [&] { main.Add("imgCoin", 3, ui::ControlKind::Picture); },
        [&] { main.Remove("imgCoin", 99); },
        [&] {
            main.SetGeometry({0, 0, 1024, 768});
        },
        [&] { main.SetVisible(true); },
        [&] { main.SetOpacity(1.0); },
    };
    for (const auto& change : sameAgain) change();
    EXPECT_FALSE(scene.changed());
    EXPECT_FALSE(changes().any());
    EXPECT_EQ(notified, 0);
}

// Past a few dozen changed controls the window is repainted whole instead.
TEST_F(SceneChanges, ManyChangedControlsRepaintTheWholeWindow) {
    for (int k = 0; k < 200; ++k) main.Add("imgCoin", 100 + k, ui::ControlKind::Picture);
    EXPECT_TRUE(changes().whole);
    EXPECT_TRUE(changes().controls.empty());
}

// A copy carries the changes still to be shown, on its own controls.
TEST_F(SceneChanges, ACopyTakesThePendingChanges) {
    coin.Move(40, 50);
    EXPECT_TRUE(main.Remove("lblCaiChi", -1));
    ui::Scene copy;
    copy.CopyFrom(scene);
    const ui::WindowChanges& copied = copy.main().changes();
    ASSERT_EQ(copied.controls.size(), 2u);
    EXPECT_EQ(copied.controls[0].now, copy.main().Find("imgCoin", 3));
    EXPECT_EQ(copied.controls[0].before->left(), 10);
    EXPECT_EQ(copied.controls[1].now, nullptr);
    EXPECT_EQ(copied.controls[1].before->caption(), "pool");
    EXPECT_TRUE(copy.changed());
    // The copied coin is recorded already: moving it again adds nothing.
    copy.main().At("imgCoin", 3).Move(0, 0);
    EXPECT_EQ(copied.controls.size(), 2u);

    // Copying a clean Scene back leaves no records.
    scene.ClearChanged();
    copy.CopyFrom(scene);
    EXPECT_FALSE(copy.main().changes().any());
    EXPECT_FALSE(copy.changed());
}

}  // namespace
}  // namespace kestra::test
