// The sprite tables on both scales and putting a sprite into an element.

#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "ui/SetSprite.h"
#include "ui/SpriteTables.h"

namespace kestra::test {
namespace {

// Checks the sprite id tables that BuildSpriteTables makes for the full-size and the reduced
// scale, and SetSprite, which puts a sprite id into a Picture control through a sprite store. The
// table tests compare fixed ids entry by entry and through the ButtonNormal and ButtonHighlighted
// lookups. The SetSprite fixture builds one Picture control "Tou" in a fresh Scene over a
// FakeSprites store, and each test fills that store's sizes or missing set before the call.
TEST(SpriteTables, FullSizeAndReducedTables) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full);
        const ui::SpriteTables t = ui::BuildSpriteTables(full);
        // The send button has no small version; the rest of the row switches to 283..300.
        EXPECT_EQ(t.buttons[0], 150);
        EXPECT_EQ(t.buttons[1], 151);
        // From entry 2 the reduced id is 281 + i, so entry 2 is 283 and entry 19 is 300; the
        // full-size id is 150 + i.
        for (int i = 2; i < 20; ++i) EXPECT_EQ(t.buttons[i], full ? 150 + i : 281 + i) << i;
        EXPECT_EQ(t.buttons[19], full ? 169 : 300);
        // Each coin denomination owns 40 ids: 20 full-size frames from its base, then 20 reduced
        // frames, so frame 0 of the reduced 5 coin is 621.
        const int coinBase[] = {601, 641, 681, 721, 761};
        const std::array<int, 20>* frames[] = {&t.coins5, &t.coins10, &t.coins20, &t.coins50,
                                               &t.coins100};
        for (int d = 0; d < 5; ++d)
            for (int f = 0; f < 20; ++f)
                EXPECT_EQ((*frames[d])[f], coinBase[d] + (full ? 0 : 20) + f) << d << "/" << f;
        EXPECT_EQ(t.coin1, full ? 803 : 804);
        EXPECT_EQ(t.coin500, full ? 805 : 806);
        // The same on both scales.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(t.keypad[i], 220 + i);
        EXPECT_EQ(t.keypad[20], 210);
        EXPECT_EQ(t.keypad[23], 213);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(t.dialogButtons[i], 170 + i);
        EXPECT_EQ(t.confirm, (std::array<int, 6>{590, 592, 590, 592, 520, 522}));
        EXPECT_EQ(t.avatars[19], 259);
        EXPECT_EQ(t.ready, (std::array<int, 4>{280, 281, 282, 280}));
    }
}

TEST(SpriteTables, ButtonPicturesByIndex) {
    const ui::SpriteTables full = ui::BuildSpriteTables(true);
    const ui::SpriteTables small = ui::BuildSpriteTables(false);
    // Each case gives a button index k, whether the hand is continuing, and the expected normal
    // and lit ids on both scales.
    struct Case {
        int k;
        bool continuing;
        int normal, lit, smallNormal, smallLit;
    };
    // The expected ids take entries 2p and 2p+1 of the button row, where p is k, but one pair
    // further on for a continuing 2 and for k from 3: k 8 gives pair 9, that is 168/169 full and
    // 299/300 reduced.
    for (const Case& c : {Case{0, false, 150, 151, 150, 151}, Case{1, false, 152, 153, 283, 284},
                          Case{2, false, 154, 155, 285, 286}, Case{2, true, 156, 157, 287, 288},
                          Case{3, false, 158, 159, 289, 290}, Case{8, false, 168, 169, 299, 300}}) {
        EXPECT_EQ(full.ButtonNormal(c.k, c.continuing), c.normal) << c.k;
        EXPECT_EQ(full.ButtonHighlighted(c.k, c.continuing), c.lit) << c.k;
        EXPECT_EQ(small.ButtonNormal(c.k, c.continuing), c.smallNormal) << c.k;
        EXPECT_EQ(small.ButtonHighlighted(c.k, c.continuing), c.smallLit) << c.k;
    }
}

class SetSprite : public ::testing::Test {
protected:
    ui::Scene scene;
    fakes::FakeSprites store;
    // The control is added to the Scene's main window when the fixture is built, so each test
    // starts from an unstretched Picture.
    ui::Control& element = scene.main().Add("Tou", 0, ui::ControlKind::Picture);
};

TEST_F(SetSprite, APictureThatDoesNotStretchTakesTheSpritesSize) {
    // An unstretched picture takes the stored size while its left and top stay as set, so the 5 x
    // 5 set below becomes 85 x 90.
    store.sizes[259] = {85, 90};
    element.SetGeometry(10.5, 20.25, 5, 5);
    EXPECT_TRUE(ui::SetSprite(element, 259, store));
    EXPECT_EQ(element.sprite(), 259);
    EXPECT_DOUBLE_EQ(element.left(), 10.5);
    EXPECT_DOUBLE_EQ(element.top(), 20.25);
    EXPECT_DOUBLE_EQ(element.width(), 85);
    EXPECT_DOUBLE_EQ(element.height(), 90);
}

TEST_F(SetSprite, AStretchedPictureKeepsItsSize) {
    // With stretch on, the control keeps its own size; the test registers no size for 245, and the
    // call still succeeds.
    element.SetStretch(true);
    element.SetGeometry(0, 0, 66.40625, 70.3125);
    EXPECT_TRUE(ui::SetSprite(element, 245, store));
    EXPECT_EQ(element.sprite(), 245);
    EXPECT_DOUBLE_EQ(element.width(), 66.40625);
}

TEST_F(SetSprite, AnIdOutsideTheStoreLeavesTheElementUnchanged) {
    // A valid sprite is set first so the failing calls have something to leave alone; ClearChanged
    // comes after it, so the final check sees only the failing calls.
    ui::SetSprite(element, 245, store);
    store.missing.insert(246);
    scene.ClearChanged();
    // 246 is made missing on purpose; the other ids are rejected by the fake store as well.
    for (int id : {246, 0, -1, 1000, 65535}) {
        EXPECT_FALSE(ui::SetSprite(element, id, store)) << id;
        EXPECT_EQ(element.sprite(), 245) << id;
    }
    EXPECT_FALSE(scene.changed());
}

}  // namespace
}  // namespace kestra::test
