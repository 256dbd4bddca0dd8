// The table on a high-density screen: at a device pixel ratio of 2 the sprite cache loads the
// artwork drawn at twice the resolution, and the painter puts it over the same logical places,
// so the table keeps its layout and gains detail instead of being enlarged.

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "SeatedTable.h"
#include "platform/qt/QtSpriteStore.h"
#include "ui/qt/QtTestApp.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::test {
namespace {

using ui::qt::SpriteCache;

TEST(HiDpiPaths, TheCopyForRatioTwoSitsBesideThePlainPicture) {
    const struct {
        const char* path;
        QStringList twice;
    } cases[] = {
        {":/sprites/7.gif", {":/sprites/7@2x.png", ":/sprites/7@2x.gif"}},
        {":/design/table_green.png", {":/design/table_green@2x.png"}},
        {"/opt/art.d/skin.PNG", {"/opt/art.d/skin@2x.PNG"}},
        {"/opt/art.d/skin", {"/opt/art.d/skin@2x.png"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteCache::TwicePaths(c.path), c.twice) << c.path;
}

double Luma(QRgb p) {
    return (0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)) / 255.0;
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The share of the 2 x 2 device-pixel blocks of `r` (logical pixels) whose pixels are not all
// alike: zero for a picture that was only enlarged pixel by pixel.
double DetailedBlocks(const QImage& image, QRect r) {
    int detailed = 0, blocks = 0;
    for (int y = 2 * r.top(); y < 2 * (r.bottom() + 1); y += 2)
        for (int x = 2 * r.left(); x < 2 * (r.right() + 1); x += 2) {
            const QRgb first = image.pixel(x, y);
            const int spread = std::max({Distance(first, image.pixel(x + 1, y)),
                                         Distance(first, image.pixel(x, y + 1)),
                                         Distance(first, image.pixel(x + 1, y + 1))});
            ++blocks;
            if (spread > 8) ++detailed;
        }
    return blocks ? double(detailed) / blocks : 0;
}

// Neighbouring device pixels of `r` (logical pixels) whose lightness jumps by more than a
// quarter of the range: the edges that stay sharp.
int SteepSteps(const QImage& image, QRect r) {
    int steps = 0;
    for (int y = 2 * r.top(); y < 2 * (r.bottom() + 1); ++y)
        for (int x = 2 * r.left(); x + 1 < 2 * (r.right() + 1); ++x)
            if (std::abs(Luma(image.pixel(x, y)) - Luma(image.pixel(x + 1, y))) > 0.25) ++steps;
    return steps;
}

class HiDpiPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override { render::BuildSeatedTable(table, {1280, 1024}, store, 10); }
    ui::Window& main() { return table.scene.main(); }

    // The framed table window painted onto an image of `ratio` device pixels per pixel.
    QImage Paint(SpriteCache& cache, int ratio) {
        const ui::WindowGeometry& g = main().geometry();
        QImage image(g.width * ratio, g.height * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter p(&image);
        ui::qt::ScenePainter(cache).Paint(p, main());
        p.end();
        if (qEnvironmentVariableIsSet("KESTRA_TEST_PICTURES"))
            image.save(QStringLiteral("%1/hidpi-%2-%3x.png")
                           .arg(qEnvironmentVariable("KESTRA_TEST_PICTURES"))
                           .arg(ratio)
                           .arg(cache.pictureRatio()));
        return image;
    }
    // What a window system shows for a window painted at ratio 1 on a screen of ratio 2.
    static QImage Enlarged(const QImage& plain) {
        return plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A control's place in the window, in logical pixels.
    QRect Place(const QString& name, int index = -1) {
        return ui::qt::PlaceInWindow(main(), main().At(name, index)).toRect();
    }

    platform::qt::QtSpriteStore store;
    SpriteCache plain{&platform::qt::QtSpriteStore::Path, &SpriteCache::DesignPath, 1.0};
    SpriteCache twice{&platform::qt::QtSpriteStore::Path, &SpriteCache::DesignPath, 2.0};
    render::SeatedTable table;
};

TEST_F(HiDpiPaint, ACacheForRatioTwoLoadsTheCopiesAtTheirLogicalSizes) {
    EXPECT_EQ(plain.pictureRatio(), 1.0);
    EXPECT_EQ(twice.pictureRatio(), 2.0);
    // A bubble, the banker's mark, a button, a portrait, tile faces, coins.
    for (int id : {1, 7, 152, 241, 415, 445, 601, 806}) {
        const auto size = store.Size(id);
        ASSERT_TRUE(size.has_value()) << id;
        const QSize logical(size->width, size->height);
        const QPixmap* fine = twice.Get(id);
        const QPixmap* coarse = plain.Get(id);
        ASSERT_TRUE(fine && coarse) << id;
        EXPECT_EQ(fine->devicePixelRatio(), 2.0) << id;
        EXPECT_EQ(fine->size(), logical * 2) << id;
        EXPECT_EQ(fine->deviceIndependentSize(), QSizeF(logical)) << id;
        EXPECT_EQ(coarse->devicePixelRatio(), 1.0) << id;
        EXPECT_EQ(coarse->size(), logical) << id;
    }
    for (const char* name :
         {"table_green", "table_small", "bar_bottom", "frame_skin", "side_close"}) {
        const QPixmap* fine = twice.Design(name);
        const QPixmap* coarse = plain.Design(name);
        ASSERT_TRUE(fine && coarse) << name;
        EXPECT_EQ(fine->devicePixelRatio(), 2.0) << name;
        EXPECT_EQ(fine->deviceIndependentSize(), QSizeF(coarse->size())) << name;
    }
    // Ids outside the catalogue have no picture at either ratio.
    EXPECT_EQ(twice.Get(260), nullptr);
    EXPECT_EQ(twice.Design("no_such_picture"), nullptr);
    // Each picture is decoded once at ratio 2 too.
    const int decoded = twice.decodes();
    twice.Get(415);
    twice.Design("frame_skin");
    EXPECT_EQ(twice.decodes(), decoded);

    // A stretched copy keeps its logical size and its ratio.
    const QPixmap& scaled = twice.Scaled(*twice.Get(241), QSize(70, 62));
    EXPECT_EQ(scaled.devicePixelRatio(), 2.0);
    EXPECT_EQ(scaled.size(), QSize(140, 124));
    EXPECT_EQ(&twice.Scaled(*twice.Get(241), QSize(87, 92)), twice.Get(241));
}

TEST_F(HiDpiPaint, APictureWithoutACopyLoadsAsItIsAtRatioTwo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage only(12, 10, QImage::Format_ARGB32);
    only.fill(Qt::red);
    ASSERT_TRUE(only.save(dir.filePath("5.png")));
    SpriteCache cache([&](int id) { return dir.filePath(QStringLiteral("%1.png").arg(id)); },
                      &SpriteCache::DesignPath, 2.0);
    const QPixmap* picture = cache.Get(5);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->devicePixelRatio(), 1.0);
    EXPECT_EQ(picture->size(), QSize(12, 10));
}

TEST_F(HiDpiPaint, TheTableKeepsItsLayoutAtRatioTwo) {
    const QImage coarse = Paint(plain, 1);
    const QImage fine = Paint(twice, 2);
    ASSERT_EQ(fine.size(), coarse.size() * 2);
    // Back at the window's own pixels, every 16 x 16 block shows the same colours: each picture
    // (background, bars, frame, stretched portraits, tiles, coins) is where it was, at its size.
    const QImage shrunk =
        fine.scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double worst = 0;
    QPoint worstAt;
    for (int by = 0; by + 16 <= coarse.height(); by += 16)
        for (int bx = 0; bx + 16 <= coarse.width(); bx += 16) {
            double sum[2][3] = {};
            for (int y = by; y < by + 16; ++y)
                for (int x = bx; x < bx + 16; ++x) {
                    for (int k = 0; k < 2; ++k) {
                        const QRgb p = (k ? shrunk : coarse).pixel(x, y);
                        sum[k][0] += qRed(p);
                        sum[k][1] += qGreen(p);
                        sum[k][2] += qBlue(p);
                    }
                }
            for (int c = 0; c < 3; ++c) {
                const double difference = std::abs(sum[0][c] - sum[1][c]) / 256;
                if (difference > worst) {
                    worst = difference;
                    worstAt = {bx, by};
                }
            }
        }
    EXPECT_LT(worst, 12) << "block at " << worstAt.x() << "," << worstAt.y();
}

TEST_F(HiDpiPaint, TileFacesAndPortraitsGainDetailAndKeepSharpEdges) {
    const QImage fine = Paint(twice, 2);
    const QImage doubled = Paint(plain, 2);  // the plain pictures on the same screen
    const QImage enlarged = Enlarged(Paint(plain, 1));
    // The own seat's tiles (face up), a tile of the wall and the own portrait.
    for (const auto& [name, index] :
         {std::pair{"back_kst", 0}, {"back_kst", 1}, {"back_kst", 20}, {"Tou", 0}}) {
        const QRect r = Place(name, index);
        ASSERT_FALSE(r.isEmpty()) << name << index;
        const double detail = DetailedBlocks(fine, r);
        EXPECT_GT(detail, 0.04) << name << index;
        EXPECT_GT(detail, 4 * DetailedBlocks(doubled, r)) << name << index;
        // Enlarging smooths every edge over two device pixels: fewer steep steps.
        EXPECT_GT(SteepSteps(fine, r), 1.5 * SteepSteps(enlarged, r)) << name << index;
    }
}

TEST_F(HiDpiPaint, TheFramesOnePixelGoldLineIsTwoDevicePixelsWide) {
    // The frame skin has a one-pixel gold line six pixels in from the window's left edge.
    const QColor gold = QImage(SpriteCache::DesignPath("frame_skin")).pixelColor(6, 100);
    const QImage fine = Paint(twice, 2);
    const QImage enlarged = Enlarged(Paint(plain, 1));
    const int row = 2 * 400;  // halfway down the window's left border
    QList<int> fineGold, enlargedGold, enlargedTouched;
    for (int x = 0; x < 16; ++x) {
        if (Distance(fine.pixel(x, row), gold.rgb()) <= 4) fineGold << x;
        if (Distance(enlarged.pixel(x, row), gold.rgb()) <= 4) enlargedGold << x;
        // Enlarged, the line bleeds into the pixels beside it.
        const QRgb e = enlarged.pixel(x, row);
        if (Distance(e, fine.pixel(x, row)) > 8) enlargedTouched << x;
    }
    EXPECT_EQ(fineGold, (QList<int>{12, 13}));
    EXPECT_TRUE(enlargedGold.isEmpty()) << enlargedGold.size();
    EXPECT_GE(enlargedTouched.size(), 3);
}

}  // namespace
}  // namespace kestra::test
