// The copies drawn at twice the resolution for high-density screens, as the client finds them
// in the compiled resources: one beside every picture, the same picture, drawn finer.
#include "ArtStyle.h"
#include "Catalogue.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

using artgen::designCatalogue;
using artgen::spriteCatalogue;

QString plainSprite(int id) {
    return QStringLiteral(":/sprites/%1.gif").arg(id);
}
QString twiceSprite(int id) {
    return QStringLiteral(":/sprites/%1@2x.png").arg(id);
}
QString plainDesign(const QString& file) {
    return ":/design/" + file;
}
QString twiceDesign(const QString& file) {
    return ":/design/" + file.chopped(4) + QStringLiteral("@2x.png");
}

// The picture over the GIF matte, as opaque RGB, pixel for pixel (the reader marks a
// "@2x" file with a device pixel ratio of 2; here every pixel counts as one).
QImage overMatte(const QString& path) {
    QImage image(path);
    image.setDevicePixelRatio(1);
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(artgen::style::kMatte);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

double luma(QRgb p) {
    return (0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)) / 255.0;
}

// Mean difference per channel (0..255) between two pictures of one size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Horizontal neighbours whose lightness jumps by more than a quarter of the range.
int steepSteps(const QImage& image) {
    int steps = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x)
            if (std::abs(luma(image.pixel(x, y)) - luma(image.pixel(x + 1, y))) > 0.25) ++steps;
    return steps;
}

TEST(Twice, EveryPictureHasAPngCopyAtTwiceItsSize) {
    for (const auto& [id, size] : spriteCatalogue()) {
        QImageReader reader(twiceSprite(id));
        EXPECT_EQ(reader.format(), "png") << "sprite " << id;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "sprite " << id;
        EXPECT_EQ(image.size(), size * 2) << "sprite " << id;
    }
    for (const auto& entry : designCatalogue()) {
        QImageReader reader(twiceDesign(entry.file));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << entry.file.toStdString();
        EXPECT_EQ(image.size(), entry.size * 2) << entry.file.toStdString();
    }
    // One copy per picture and nothing else.
    EXPECT_EQ(size_t(QDir(":/sprites").entryList({"*@2x.png"}, QDir::Files).size()),
              spriteCatalogue().size());
    EXPECT_EQ(size_t(QDir(":/design").entryList({"*@2x.png"}, QDir::Files).size()),
              designCatalogue().size());
}

TEST(Twice, EachCopyShowsThePlainPicture) {
    // Both brought down to half the plain picture's pixels, the copy looks the same: that
    // evens out what may differ, the anti-aliasing of edges, the hinting of small captions
    // (the 13-pixel phrase pills differ most, by about 8.5), the GIF palette and the felt
    // grain, and keeps where everything is. Another picture differs by 15 to 75; only
    // neighbouring frames of a coin's turn come as close as 9.
    const auto compare = [&](const QString& plainPath, const QString& twicePath) {
        const QImage plain = overMatte(plainPath);
        const QSize half = (plain.size() + QSize(1, 1)) / 2;
        const auto shrink = [&](const QImage& image) {
            return image.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        EXPECT_LT(meanDifference(shrink(plain), shrink(overMatte(twicePath))), 10)
            << twicePath.toStdString();
    };
    for (const auto& [id, size] : spriteCatalogue()) compare(plainSprite(id), twiceSprite(id));
    for (const auto& entry : designCatalogue())
        compare(plainDesign(entry.file), twiceDesign(entry.file));
}

TEST(Twice, CopiesAreDrawnFinerNotEnlarged) {
    // An enlarged picture spreads every edge over two pixels; the copy drawn at twice the
    // resolution keeps edges one pixel wide, so it has clearly more steep steps.
    const QString pictures[][2] = {
        {plainSprite(1), twiceSprite(1)},
        {plainSprite(7), twiceSprite(7)},
        {plainSprite(152), twiceSprite(152)},
        {plainSprite(241), twiceSprite(241)},
        {plainSprite(415), twiceSprite(415)},
        {plainSprite(445), twiceSprite(445)},
        {plainSprite(601), twiceSprite(601)},
        {plainSprite(810), twiceSprite(810)},
        {plainDesign("caption_pool.png"), twiceDesign("caption_pool.png")},
        {plainDesign("time.png"), twiceDesign("time.png")},
        {plainDesign("logo.png"), twiceDesign("logo.png")},
        {plainDesign("side_card.png"), twiceDesign("side_card.png")},
    };
    for (const auto& [plainPath, twicePath] : pictures) {
        const QImage fine = overMatte(twicePath);
        const QImage enlarged = overMatte(plainPath).scaled(fine.size(), Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation);
        EXPECT_GT(steepSteps(fine), 1.5 * steepSteps(enlarged)) << twicePath.toStdString();
    }
}

TEST(Twice, TheSkinsOnePixelLinesAreTwoPixelsWideAndItsSlicesStayUniform) {
    const QImage skin =
        QImage(twiceDesign("frame_skin.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(skin.size(), QSize(92, 440));
    // The gold line six pixels in from the left edge, down the side.
    for (int y : {60, 200, 400}) {
        for (int x = 10; x < 16; ++x)
            EXPECT_EQ(QColor(skin.pixel(x, y)) == artgen::style::kGold, x == 12 || x == 13)
                << x << "," << y;
    }
    // The frame stretches the top middle (16..31 across) sideways and the sides (rows
    // 40..423) downwards.
    for (int y = 0; y < 40; ++y)
        for (int x = 17; x < 32; ++x)
            EXPECT_EQ(skin.pixel(x, y), skin.pixel(16, y)) << x << "," << y;
    for (int x = 0; x < 16; ++x)
        for (int y = 41; y < 424; ++y) {
            EXPECT_EQ(skin.pixel(x, y), skin.pixel(x, 40)) << x << "," << y;
            EXPECT_EQ(skin.pixel(76 + x, y), skin.pixel(76 + x, 40)) << 76 + x << "," << y;
        }
}

}  // namespace
