// How much smaller the windows are drawn so that the table window fits the screen's free area,
// and how places map between the Scene's pixels and the screen's.

#include <gtest/gtest.h>

#include "ui/qt/ViewScale.h"

namespace kestra::test {
namespace {

using ui::qt::ViewScale;

struct FitCase {
    const char* what;
    QSize window;
    QRect available;
    double factor;
};

class ViewScaleFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewScaleFit, ShrinksOnlyATableThatDoesNotFit) {
    EXPECT_DOUBLE_EQ(ViewScale::ToFit(GetParam().window, GetParam().available).factor(),
                     GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewScaleFit,
                         ::testing::Values(
                             // 1280 x 1024 at 200 %: the reduced table, 800 x 600, in 640 x 512.
                             FitCase{"reducedAt200", {800, 600}, {0, 0, 640, 512}, 0.8},
                             // The same with a 32-pixel panel: the height decides.
                             FitCase{"reducedUnderAPanel", {800, 600}, {0, 32, 640, 420}, 0.7},
                             // 1280 x 1024 at 150 %: the framed reduced table fits; drawn as it is.
                             FitCase{"framedReducedAt150", {816, 628}, {0, 0, 853, 683}, 1.0},
                             FitCase{"framedFullTable", {1040, 796}, {0, 0, 1280, 1024}, 1.0},
                             FitCase{"exactFit", {1024, 768}, {0, 0, 1024, 768}, 1.0},
                             // Nothing known about the screen: drawn as it is.
                             FitCase{"noScreen", {800, 600}, {}, 1.0},
                             FitCase{"noWindow", {}, {0, 0, 640, 512}, 1.0}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(ViewScale, MapsWindowsPlacesAndPointsBothWays) {
    const ViewScale half(0.5);
    EXPECT_EQ(half.ToScreen({100, 60, 800, 600}), QRect(50, 30, 400, 300));
    // A moved window keeps its Scene size; its new place is read back in Scene pixels.
    EXPECT_EQ(half.ToScene(QPoint(51, 30), {100, 60, 800, 600}),
              (ui::WindowGeometry{102, 60, 800, 600}));
    EXPECT_EQ(half.ToView(QRectF(312, 732, 250, 33)), QRectF(156, 366, 125, 16.5));
    EXPECT_EQ(half.ToScene(QPointF(300, 366.5)), QPointF(600, 733));
    const ViewScale same;
    EXPECT_EQ(same.ToScreen({7, 9, 800, 600}), QRect(7, 9, 800, 600));
    EXPECT_EQ(same.ToScene(QPointF(3.5, 4)), QPointF(3.5, 4));
}

TEST(ViewScale, RegionsCoverEveryPixelTheyTouch) {
    const ViewScale scale(0.8);
    // Scene pixels 11..20 are drawn over 8.8..16.8 on the view: 8..17, one more each side.
    EXPECT_EQ(scale.ToView(QRegion(11, 11, 10, 10)), QRegion(7, 7, 11, 11));
    // View pixels 8..15 show Scene 10..20: 10..20 again, one more each side.
    EXPECT_EQ(scale.ToScene(QRegion(8, 8, 8, 8)), QRegion(9, 9, 12, 12));
    // Unscaled, regions pass as they are.
    EXPECT_EQ(ViewScale().ToView(QRegion(1, 2, 3, 4)), QRegion(1, 2, 3, 4));
}

}  // namespace
}  // namespace kestra::test
