// Reading the Scene never creates: a control only exists once a design or the code that adds
// controls at run time has made it.

#include <gtest/gtest.h>

#include <functional>

#include "ui/Scene.h"

namespace kestra::test {
namespace {

TEST(Scene, AControlTheWindowDoesNotHaveIsAnErrorAndNeverAppears) {
    ui::Scene scene;
    ui::Window& w = scene.main();
    ui::Control& known = w.Add("Known", -1, ui::ControlKind::Label);
    EXPECT_EQ(&w.At("Known"), &known);
#ifdef QT_NO_DEBUG
    // Release builds: the access goes to a detached control and changes nothing.
    w.At("Typo").SetCaption("lost");
    EXPECT_EQ(w.Find("Typo"), nullptr);
    EXPECT_EQ(w.At("Typo").caption(), QString());
#else
    // Debug builds stop at once and name the control.
    EXPECT_DEATH_IF_SUPPORTED(w.At("Typo", 3), "Typo\\[3\\]");
#endif
    EXPECT_EQ(w.Find("Typo"), nullptr);
    EXPECT_EQ(w.controls().size(), 1u);
}

// Raising what already stands on top changes nothing, so that a frame which shows the same
// controls again schedules no paint.
TEST(Scene, RaisingWhatIsAlreadyOnTopChangesNothing) {
    ui::Scene scene;
    ui::Window& w = scene.main();
    ui::Control& a = w.Add("A", -1, ui::ControlKind::Picture);
    ui::Control& b = w.Add("B", -1, ui::ControlKind::Picture);
    ui::Control& c = w.Add("C", -1, ui::ControlKind::Picture);
    c.BringToFront();
    scene.ClearChanged();
    c.BringToFront();
    EXPECT_FALSE(scene.changed());
    a.BringToFront();
    EXPECT_TRUE(scene.changed());
    EXPECT_GT(a.z(), c.z());

    // A group raised in order stays put while it is on top in that order.
    ui::Control* group[] = {&b, &c};
    w.BringToFrontInOrder(group, 2);
    EXPECT_GT(b.z(), a.z());
    EXPECT_GT(c.z(), b.z());
    scene.ClearChanged();
    w.BringToFrontInOrder(group, 2);
    EXPECT_FALSE(scene.changed());
    // Anything raised above it, or an order turned round, raises the group again.
    struct Case {
        const char* what;
        std::function<void()> disturb;
    };
    const Case cases[] = {
        {"another control on top", [&] { a.BringToFront(); }},
        {"the order turned round", [&] { b.BringToFront(); }},
    };
    for (const Case& k : cases) {
        k.disturb();
        scene.ClearChanged();
        w.BringToFrontInOrder(group, 2);
        EXPECT_TRUE(scene.changed()) << k.what;
        EXPECT_GT(b.z(), a.z()) << k.what;
        EXPECT_GT(c.z(), b.z()) << k.what;
    }
}

// What stands on top stays known as controls come, rise and go, and in a copy of the Scene:
// raising the control on top changes nothing, raising any other raises it.
TEST(Scene, TheControlOnTopIsKnownAsControlsComeRiseAndGo) {
    ui::Scene scene;
    ui::Window& w = scene.main();
    const auto raises = [&](ui::Control& c) {
        scene.ClearChanged();
        const int before = c.z();
        c.BringToFront();
        return scene.changed() && c.z() > before;
    };
    ui::Control& a = w.Add("A", -1, ui::ControlKind::Picture);
    EXPECT_FALSE(raises(a)) << "the only control is on top";
    ui::Control& b = w.Add("B", -1, ui::ControlKind::Picture);
    EXPECT_TRUE(raises(b)) << "two never raised share the bottom";
    EXPECT_FALSE(raises(b));
    ui::Control& c = w.Add("C", -1, ui::ControlKind::Picture);
    EXPECT_FALSE(raises(b)) << "a new control comes in beneath";
    EXPECT_TRUE(raises(c));
    EXPECT_TRUE(raises(a));
    ASSERT_TRUE(w.Remove("A", -1));
    EXPECT_FALSE(raises(c)) << "the next one down is on top once the top one goes";
    EXPECT_TRUE(raises(b));
    ASSERT_TRUE(w.Remove("C", -1));
    EXPECT_FALSE(raises(b)) << "a control beneath went";

    // Two never raised, then one of them gone: the other stands alone.
    ui::Window& side = scene.AddWindow("Side");
    ui::Control& d = side.Add("D", -1, ui::ControlKind::Label);
    side.Add("E", -1, ui::ControlKind::Label);
    ASSERT_TRUE(side.Remove("E", -1));
    EXPECT_FALSE(raises(d));

    ui::Scene copy;
    copy.CopyFrom(scene);
    copy.ClearChanged();
    copy.main().At("B").BringToFront();
    EXPECT_FALSE(copy.changed()) << "the copy knows its top";
    ui::Control& e = copy.main().Add("E", -1, ui::ControlKind::Picture);
    e.BringToFront();
    EXPECT_GT(e.z(), copy.main().At("B").z());
}

}  // namespace
}  // namespace kestra::test
