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

}  // namespace
}  // namespace kestra::test
