// Reading the Scene never creates: a control only exists once a design or the code that adds
// controls at run time has made it.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kestra::test
