// The table window on the four kinds of screen: its size, the surface, the scale, the frame
// with its chrome, and the reduced table's background, message font and bars.

#include "support/ClientFixture.h"
#include "ui/Chrome.h"

namespace kestra::test {
namespace {

// What the table looks like at its scale: the same on every screen that shows that table.
struct TableArt {
    double scale;
    const char* background;
    double bottomBarTop, bottomBarWidth, bottomBarHeight, topBarWidth, topBarHeight;
};
constexpr TableArt kFullTable{1.0, "table_green", 651, 1024, 117, 1024, 90};
constexpr TableArt kReducedTable{0.78125, "table_small", 600 - 91.40625, 800, 91.40625, 800, 75};

struct ScreenCase {
    const char* what;
    platform::ScreenSize screen;
    ui::WindowGeometry window;
    ui::WindowGeometry surface;
    bool framed;
    TableArt art;
};

class FitWindow : public ClientFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FitWindow, SizesTheWindowAndTheTableForTheScreen) {
    const ScreenCase& c = GetParam();
    const TableArt& art = c.art;
    fake.screen.size = c.screen;
    ASSERT_TRUE(Start());
    const ui::Window& main = client->scene().main();
    EXPECT_EQ(main.geometry(), c.window);
    const ui::Control& pic1 = Main("Pic1");
    EXPECT_EQ(pic1.left(), c.surface.left);
    EXPECT_EQ(pic1.top(), c.surface.top);
    EXPECT_EQ(pic1.width(), c.surface.width);
    EXPECT_EQ(pic1.height(), c.surface.height);
    EXPECT_EQ(pic1.picture(), art.background);
    EXPECT_EQ(client->fit().scale, art.scale);
    EXPECT_EQ(!main.frame().empty(), c.framed);

    const ui::Control& bottom = Main("imgDilan");
    EXPECT_DOUBLE_EQ(bottom.left(), 0);
    EXPECT_DOUBLE_EQ(bottom.top(), art.bottomBarTop);
    EXPECT_DOUBLE_EQ(bottom.width(), art.bottomBarWidth);
    EXPECT_DOUBLE_EQ(bottom.height(), art.bottomBarHeight);
    const ui::Control& top = Main("imgDinglan");
    EXPECT_DOUBLE_EQ(top.left(), 0);
    EXPECT_DOUBLE_EQ(top.top(), 0);
    EXPECT_DOUBLE_EQ(top.width(), art.topBarWidth);
    EXPECT_DOUBLE_EQ(top.height(), art.topBarHeight);
    // Only the reduced table stretches its bars and writes its messages smaller.
    EXPECT_EQ(bottom.stretch(), art.scale != 1.0);
    EXPECT_EQ(Main("Sysmsg", 0).fontSize(), art.scale == 1.0 ? 9 : 8);
    EXPECT_EQ(Main("Sysmsg", 1).fontSize(), art.scale == 1.0 ? 9 : 8);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitWindow,
    ::testing::Values(
        // Exactly the table's size: frameless, screen-filling, full scale.
        ScreenCase{
            "s1024x768", {1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, false, kFullTable},
        // Larger: a 1040 x 796 framed window around the full table at (8, 20).
        ScreenCase{
            "s1280x1024", {1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, true, kFullTable},
        // Smaller: the reduced table fills the screen.
        ScreenCase{
            "s800x600", {800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, false, kReducedTable},
        // Wider but lower: reduced for the height, and the reduced
        // table framed for the width (not a 1024-wide surface with a bare
        // strip beside its 800-wide background).
        ScreenCase{
            "s1152x600", {1152, 600}, {0, 0, 816, 600}, {8, 0, 800, 600}, true, kReducedTable},
        // Higher but narrower than the full table: the reduced table,
        // framed both ways, its bottom bar at its own bottom.
        ScreenCase{
            "s1000x900", {1000, 900}, {0, 0, 816, 628}, {8, 20, 800, 600}, true, kReducedTable},
        // Between the reduced and the full table (1280 x 1024 at 150 %):
        // the reduced table in a framed window, not stretched to the screen.
        ScreenCase{
            "s853x683", {853, 683}, {0, 0, 816, 628}, {8, 20, 800, 600}, true, kReducedTable},
        // Smaller than the reduced table (1280 x 1024 at 200 %): the whole
        // reduced table all the same, for the view to draw smaller.
        ScreenCase{
            "s640x512", {640, 512}, {0, 0, 800, 600}, {0, 0, 800, 600}, false, kReducedTable}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(FrameSlices, CutTheSkinIntoEightStretchedPieces) {
    const std::vector<ui::FrameSlice> expected = {
        {{0, 0, 8, 20}, {0, 0, 8, 20}},         {{8, 0, 1024, 20}, {8, 0, 8, 20}},
        {{1032, 0, 8, 20}, {38, 0, 8, 20}},     {{0, 20, 8, 768}, {0, 20, 8, 192}},
        {{1032, 20, 8, 768}, {38, 20, 8, 192}}, {{0, 788, 8, 8}, {0, 212, 8, 8}},
        {{8, 788, 1024, 8}, {8, 212, 8, 8}},    {{1032, 788, 8, 8}, {38, 212, 8, 8}},
    };
    EXPECT_EQ(ui::FrameSlices(1040, 796), expected);
}

class Chrome : public ClientFixture {};

TEST_F(Chrome, AFramedWindowPutsItsButtonsCaptionAndDragStripIntoTheTitleBar) {
    fake.screen.size = {1280, 1024};
    ASSERT_TRUE(Start());
    const ui::Control& close = Main("ImgClose", 0);
    EXPECT_DOUBLE_EQ(close.left(), 1040 - 16 - 14.0 / 3);
    EXPECT_DOUBLE_EQ(close.top(), 5.0 / 3);
    EXPECT_EQ(close.picture(), "close_normal");
    const ui::Control& minimise = Main("ImgMin", 0);
    EXPECT_DOUBLE_EQ(minimise.left(), close.left() - 16 - 2);
    EXPECT_DOUBLE_EQ(minimise.top(), 5.0 / 3);
    EXPECT_EQ(minimise.picture(), "minimise_normal");
    const ui::Control& strip = Main("LbMove");
    EXPECT_DOUBLE_EQ(strip.left(), 58.0 / 3);
    EXPECT_DOUBLE_EQ(strip.top(), 0);
    EXPECT_DOUBLE_EQ(strip.width(), minimise.left() - 58.0 / 3);
    EXPECT_DOUBLE_EQ(strip.height(), 16 + 10.0 / 3);
    const ui::Control& caption = Main("lcaption");
    EXPECT_DOUBLE_EQ(caption.left(), 20);
    EXPECT_DOUBLE_EQ(caption.top(), 5.0 / 3);
    EXPECT_EQ(caption.colour(), 0xFFFFFFu);
    EXPECT_EQ(caption.caption(), "Kestra");
    const ui::Control& icon = Main("ImgIcon");
    EXPECT_TRUE(icon.visible());
    EXPECT_TRUE(icon.stretch());
    EXPECT_DOUBLE_EQ(icon.left(), 10.0 / 3);
    EXPECT_DOUBLE_EQ(icon.width(), 16);
    // Chrome is placed in window pixels, not on the table surface.
    for (const ui::Control* c : {&close, &minimise, &strip, &caption, &icon})
        EXPECT_TRUE(c->onWindow()) << c->name().toStdString();
}

TEST_F(Chrome, AScreenOfTheTablesSizeKeepsTheChromeUnderTheSurface) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(client->scene().main().frame().empty());
    EXPECT_DOUBLE_EQ(Main("ImgClose", 0).left(), 208);
    EXPECT_DOUBLE_EQ(Main("ImgClose", 0).top(), 252);
    EXPECT_DOUBLE_EQ(Main("ImgMin", 0).top(), 270);
    EXPECT_FALSE(Main("ImgIcon").visible());
    EXPECT_TRUE(Main("ImgClose", 0).onWindow());
}

}  // namespace
}  // namespace kestra::test
