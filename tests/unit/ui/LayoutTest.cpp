// Start-up's layout of the table on both scales: positions, sizes, stretch, visibility, fonts
// and pictures of the catalogue, the created array elements and the start-up values.

#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

// The reduced scale: 800 / 1024 = 600 / 768 = 0.78125.
constexpr double kS = 0.78125;

class Layout : public ClientFixture {
protected:
    void StartOn(platform::ScreenSize screen) {
        fake.screen.size = screen;
        ASSERT_TRUE(Start());
    }
    // A fresh client on another screen.
    void RestartOn(platform::ScreenSize screen) {
        // The old client is destroyed before the new one is built from the same bundle and sound.
        client.reset();
        client = std::make_unique<client::Client>(bundle, sound);
        StartOn(screen);
    }
    // Each failure message names the element as name[index], so one failing entry of a table can
    // be told from the others.
    void ExpectAt(const QString& name, int index, double left, double top) {
        const ui::Control& c = Main(name, index);
        EXPECT_DOUBLE_EQ(c.left(), left) << name.toStdString() << "[" << index << "]";
        EXPECT_DOUBLE_EQ(c.top(), top) << name.toStdString() << "[" << index << "]";
    }
    void ExpectSize(const QString& name, int index, double width, double height) {
        const ui::Control& c = Main(name, index);
        EXPECT_DOUBLE_EQ(c.width(), width) << name.toStdString() << "[" << index << "]";
        EXPECT_DOUBLE_EQ(c.height(), height) << name.toStdString() << "[" << index << "]";
    }
};

// Where an element sits in table units at full size; the reduced table has it at the same
// place times the scale, fractions kept.
struct Spot {
    const char* name;
    int index;
    // A zero width skips the height check as well, since only the width is tested.
    double left, top, width, height;  // width 0: not checked
};

// Positions are full-size table units. The reduced table must place each element at exactly these
// values times 0.78125, with no rounding.
const Spot kSpots[] = {
    {"Tou", 0, 10, 668, 85, 90},
    {"Tou", 1, 7, 15, 70, 62},
    {"Tou", 2, 350, 15, 70, 62},
    {"Tou", 3, 693, 15, 70, 62},
    {"AnNiu", 0, 573, 730, 50, 30},
    {"AnNiu", 1, 648, 699, 60, 30},
    {"AnNiu", 2, 718, 699, 60, 30},
    {"AnNiu", 4, 858, 699, 60, 30},
    {"AnNiu", 5, 648, 731, 60, 30},
    {"AnNiu", 8, 858, 731, 60, 30},
    {"ImgNum", 0, 880, 580, 40, 30},
    {"ImgNum", 1, 880, 545, 40, 30},
    {"ImgNum", 3, 970, 545, 40, 30},
    {"ImgNum", 5, 925, 510, 40, 30},
    {"ImgNum", 7, 880, 475, 40, 30},
    {"ImgNum", 9, 970, 475, 40, 30},
    {"ImgNum", 10, 925, 580, 40, 30},
    {"ImgNum", 11, 970, 580, 40, 30},
    {"Nid", 0, 181, 700, 0, 0},
    {"Cash", 0, 181, 724, 0, 0},
    {"Level", 0, 181, 744, 0, 0},
    {"Nid", 1, 165, 15, 0, 0},
    {"Cash", 2, 509, 40, 0, 0},
    {"Level", 3, 852, 64, 0, 0},
    {"Location", -1, 760, 668, 0, 0},
    {"imgword1", -1, 640, 659, 57, 13},
    {"imgword2", -1, 640, 675, 57, 13},
    {"imgLocation", -1, 632, 654, 394, 39},
    {"OK", 0, 460, 630, 0, 0},
    {"OK", 1, 60, 280, 0, 0},
    {"OK", 2, 460, 88, 0, 0},
    {"OK", 3, 900, 280, 0, 0},
    {"ImageCash_1", -1, 110, 92, 0, 0},
    {"ImageCash_3", -1, 780, 92, 0, 0},
    {"Cash_other2", -1, 439, 130, 0, 0},
    {"Time_Img", -1, 920, 778, 81, 38},
    {"Speak", 0, 94, 513, 0, 0},
    {"Speak", 1, 8, 280, 0, 0},
    {"Speak", 3, 936, 280, 0, 0},
    {"speak2", 0, 230, 513, 0, 0},
    {"speak2", 2, 535, 90, 0, 0},
    {"speak2", 3, 935, 280, 0, 0},
    {"result", 0, 490, 530, 0, 0},
    {"result", 1, 184, 350, 0, 0},
    {"result", 3, 775, 350, 0, 0},
    {"Chat", -1, 312, 732, 250, 33},
    {"Bird", -1, 936, 680, 82, 80},
    {"imgXuanZe", -1, 880, 425, 0, 0},
    {"imgcaichi", -1, 8, 510, 0, 0},
};

// The test restarts on 1024 x 768 for scale 1 and on 800 x 600 for the reduced scale.
// EXPECT_DOUBLE_EQ makes any rounding of a scaled position fail.
TEST_F(Layout, EveryPlacedElementSitsAtItsTableUnitsOnBothScales) {
    for (double scale : {1.0, kS}) {
        SCOPED_TRACE(scale);
        RestartOn(scale == 1.0 ? platform::ScreenSize{1024, 768} : platform::ScreenSize{800, 600});
        for (const Spot& s : kSpots) {
            ExpectAt(s.name, s.index, s.left * scale, s.top * scale);
            if (s.width > 0) ExpectSize(s.name, s.index, s.width * scale, s.height * scale);
        }
    }
}

// Each value here is a full-size unit times 0.78125: 10 becomes 7.8125, 668 becomes 521.875, 85
// becomes 66.40625 and 90 becomes 70.3125.
TEST_F(Layout, TheReducedTableKeepsFractionalPositions) {
    StartOn({800, 600});
    ExpectAt("Tou", 0, 7.8125, 521.875);
    ExpectSize("Tou", 0, 66.40625, 70.3125);
    ExpectAt("ImgNum", 5, 925 * kS, 510 * kS);
}

// Some elements are placed relative to an element that is already scaled. The offset taken from it
// must not be multiplied by the scale a second time.
TEST_F(Layout, ValuesTakenFromScaledElementsAreNotScaledAgain) {
    struct Case {
        platform::ScreenSize screen;
        double scale;
        double operationLefts[3], operationTop;
        double speak2Left, speak2Top;  // Speak(2), from Tou(2)
        double maxLeft, maxTop;        // lblMax, from imgmax
        double numberLeft, numberTop;  // the clock's digits
    };
    // On the reduced table each created Operation sits 60 * (kS + 0.1) to the right of the
    // previous one, that is, one scaled width plus an unscaled gap of 6. Operation(1) is at 805 *
    // kS + 52.875 = 681.78125. Speak(2) sits at Tou(2)'s scaled position plus 0.8 of Tou(2)'s
    // scaled size.
    const Case cases[] = {
        {{1024, 768}, 1.0, {814, 880, 946}, 615, 350 + 56, 15 + 49.6, 780, 525 + 35 + 4, 968, 783},
        {{800, 600},
         kS,
         {805 * kS, 805 * kS + 60 * (kS + 0.1), 805 * kS + 120 * (kS + 0.1)},
         615 * kS,
         350 * kS + 0.8 * 70 * kS,
         15 * kS + 0.8 * 62 * kS,
         775 * kS + 5 * kS,
         535 * kS + 35 * kS + 4 * kS,
         668 * kS + 48 * kS + 2,
         778 * kS + 5 * kS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        RestartOn(c.screen);
        for (int j = 0; j < 3; ++j) ExpectAt("Operation", j, c.operationLefts[j], c.operationTop);
        // Operation(0) keeps its own size; the two created ones are scaled.
        ExpectSize("Operation", 0, 60, 30);
        ExpectSize("Operation", 2, 60 * c.scale, 30 * c.scale);
        ExpectAt("Speak", 2, c.speak2Left, c.speak2Top);
        ExpectAt("lblMax", -1, c.maxLeft, c.maxTop);
        ExpectAt("Number", -1, c.numberLeft, c.numberTop);
    }
}

// At full size the two message lines are 13 high and stacked at 696 and 709.
TEST_F(Layout, MessageLinesAndTheChatToggleOnBothScales) {
    StartOn({1024, 768});
    ExpectAt("Sysmsg", 0, 312, 696);
    ExpectSize("Sysmsg", 0, 281, 13);
    ExpectAt("Sysmsg", 1, 312, 709);
    ExpectSize("Sysmsg", 1, 281, 13);
    ExpectAt("Lbchat", -1, 594, 695);
    ExpectSize("Lbchat", -1, 25, 33);

    RestartOn({800, 600});
    // On the reduced table the two lines share 26 * kS + 4 = 24.3125 units, so each is 12.15625
    // high. The first starts 2 above 696 * kS = 543.75, at 541.75.
    const double height = (26 * kS + 4) / 2;
    ExpectAt("Sysmsg", 0, 312 * kS, 696 * kS - 2);
    ExpectSize("Sysmsg", 0, 281 * kS, height);
    ExpectAt("Sysmsg", 1, 312 * kS, 696 * kS - 2 + height);
    ExpectSize("Sysmsg", 1, 281 * kS, height);
    ExpectAt("Lbchat", -1, 594 * kS, 695 * kS);
    ExpectSize("Lbchat", -1, 25 * kS, 33 * kS);
    EXPECT_EQ(Main("Number").fontSize(), 12);
}

// The pool caption, its label, the stake caption and its label are stacked with scaled gaps of 4
// and scaled indents of 5.
TEST_F(Layout, TheInformationPanelStacksItsCaptionsAndLabels) {
    for (double scale : {1.0, kS}) {
        SCOPED_TRACE(scale);
        RestartOn(scale == 1.0 ? platform::ScreenSize{1024, 768} : platform::ScreenSize{800, 600});
        const ui::Control& pool = Main("imgcaichi");
        const ui::Control& poolLabel = Main("lblCaiChi");
        const ui::Control& stake = Main("imgyazhu");
        const ui::Control& stakeLabel = Main("lblTiaoShu");
        const ui::Control& max = Main("imgmax");
        const ui::Control& digits = Main("Label13");
        const ui::Control& frame = Main("imgXuanZe");
        const ui::Control& typed = Main("lblYZcoin");
        ExpectSize("imgcaichi", -1, 91 * scale, 35 * scale);
        ExpectSize("imgmax", -1, 91 * scale, 35 * scale);
        EXPECT_DOUBLE_EQ(poolLabel.left(), pool.left() + 5 * scale);
        EXPECT_DOUBLE_EQ(poolLabel.top(), pool.top() + pool.height() + 4 * scale);
        EXPECT_DOUBLE_EQ(stake.left(), pool.left());
        EXPECT_DOUBLE_EQ(stake.top(), poolLabel.top() + poolLabel.height() + 4 * scale);
        EXPECT_DOUBLE_EQ(stakeLabel.left(), pool.left() + 5 * scale);
        EXPECT_DOUBLE_EQ(stakeLabel.top(), stake.top() + stake.height() + 4 * scale);
        EXPECT_DOUBLE_EQ(digits.left(), max.left());
        EXPECT_DOUBLE_EQ(digits.top(), max.top() - digits.height() - 5 * scale);
        EXPECT_FALSE(digits.visible());
        // lblYZcoin is inset an unscaled 5 from the stake frame on both scales and takes 90 % of
        // the frame's size.
        EXPECT_DOUBLE_EQ(typed.left(), frame.left() + 5);
        EXPECT_DOUBLE_EQ(typed.top(), frame.top() + 5);
        EXPECT_DOUBLE_EQ(typed.width(), 0.9 * frame.width());
        EXPECT_DOUBLE_EQ(typed.height(), 0.9 * frame.height());
        // Full size: captions at their own size and a wider stake frame; reduced: stretched
        // captions, the stake frame as designed.
        EXPECT_EQ(max.stretch(), scale != 1.0);
        EXPECT_EQ(pool.stretch(), scale != 1.0);
        EXPECT_DOUBLE_EQ(frame.width(), scale == 1.0 ? 91 * 1.3 : 91);
        ExpectAt("imgmax", -1, 775 * scale, (scale == 1.0 ? 525 : 535) * scale);
        ExpectAt("imgMingxi", -1, 106 * scale, (scale == 1.0 ? 653 : 645) * scale);
    }
}

// Each array must have exactly its count of elements. A lookup at index count must find nothing.
TEST_F(Layout, CreatesTheArrayElementsShownOrHidden) {
    StartOn({1024, 768});
    struct Array {
        const char* name;
        int count;
        bool visible;
    };
    for (const Array& a :
         {Array{"Tou", 4, true}, Array{"Nid", 4, true}, Array{"Cash", 4, true},
          Array{"Level", 4, true}, Array{"AnNiu", 9, true}, Array{"ImgNum", 12, true},
          Array{"OK", 4, false}, Array{"back_kst", 40, false}, Array{"speak2", 4, false},
          Array{"result", 4, false}, Array{"Speak", 4, false}, Array{"imgqieguo", 2, false}}) {
        for (int k = 0; k < a.count; ++k) {
            const ui::Control* c = client->scene().main().Find(a.name, k);
            ASSERT_NE(c, nullptr) << a.name << k;
            EXPECT_EQ(c->visible(), a.visible) << a.name << k;
        }
        EXPECT_EQ(client->scene().main().Find(a.name, a.count), nullptr) << a.name;
    }
    // The two Operation elements created at start-up start hidden and disabled.
    for (int j = 1; j <= 2; ++j) {
        EXPECT_FALSE(Main("Operation", j).visible());
        EXPECT_FALSE(Main("Operation", j).enabled());
    }
    EXPECT_TRUE(Main("Chat").visible());
    EXPECT_TRUE(Main("Bird").visible());
    EXPECT_FALSE(Main("WebBrowser1").visible());
    ExpectAt("WebBrowser1", -1, 938, 682);
}

// On the reduced table every Level and the other seats' Cash labels use font size 8. The player's
// own Cash and the other seats' Nid labels keep another size.
TEST_F(Layout, TheReducedTableWritesTheSeatLabelsSmaller) {
    StartOn({800, 600});
    EXPECT_EQ(Main("Level", 0).fontSize(), 8);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(Main("Cash", p).fontSize(), 8) << p;
        EXPECT_EQ(Main("Level", p).fontSize(), 8) << p;
        EXPECT_NE(Main("Nid", p).fontSize(), 8) << p;
    }
    EXPECT_NE(Main("Cash", 0).fontSize(), 8);
}

// The normal pictures are even numbers, and each lit picture in the hover tests is the next one
// up, for example 158 and 159 for AnNiu(3). Digit keys use 220 + d, and keys 10 and 11 use 210 and
// 211.
TEST_F(Layout, ButtonsAndKeysShowTheirNormalPictures) {
    StartOn({1024, 768});
    const int buttons[] = {150, 152, 154, 158, 160, 162, 164, 166, 168};  // AnNiu(2): start
    for (int k = 0; k < 9; ++k) EXPECT_EQ(Main("AnNiu", k).sprite(), buttons[k]) << k;
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(Main("ImgNum", d).sprite(), 220 + d) << d;
    EXPECT_EQ(Main("ImgNum", 10).sprite(), 210);
    EXPECT_EQ(Main("ImgNum", 11).sprite(), 211);
    EXPECT_EQ(Main("Operation", 0).sprite(), 590);
    EXPECT_EQ(Main("Operation", 1).sprite(), 590);
    EXPECT_EQ(Main("Operation", 2).sprite(), 520);
    // Stretched elements keep their layout size whatever the picture's size.
    ExpectSize("AnNiu", 3, 60, 30);

    RestartOn({800, 600});
    EXPECT_EQ(Main("AnNiu", 0).sprite(), 150);  // send has no small picture
    // The reduced table uses its own small pictures: 283 for AnNiu(1) and 299 for AnNiu(8).
    EXPECT_EQ(Main("AnNiu", 1).sprite(), 283);
    EXPECT_EQ(Main("AnNiu", 8).sprite(), 299);
}

// Every value is set to a non-start value before Start, so the checks afterwards show that
// start-up overwrites each one.
TEST_F(Layout, StartUpValues) {
    client->table().jackpotCount = 4;
    client->table().maxStake = 300;
    client->table().buttonLocked.fill(true);
    client->hover().button.fill(true);
    client->hover().keypad.fill(true);
    client->hover().stakeButton.fill(true);
    StartOn({1024, 768});
    EXPECT_EQ(table().jackpotCount, 0);
    EXPECT_EQ(table().maxStake, 0);
    // After start-up only button 2, the start button, stays locked.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(table().buttonLocked[k], k == 2) << k;
    const ui::HoverFlags& hover = client->hover();
    for (bool lit : hover.button) EXPECT_FALSE(lit);
    for (bool lit : hover.keypad) EXPECT_FALSE(lit);
    for (int j = 0; j <= 2; ++j) EXPECT_FALSE(hover.stakeButton[j]);
    EXPECT_TRUE(hover.chromeNormal);
    EXPECT_TRUE(table().startPending);
    EXPECT_EQ(table().gameNumber, 0);
}

}  // namespace
}  // namespace kestra::test
