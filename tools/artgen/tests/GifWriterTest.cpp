// The generator's GIF output: palette reduction and transparency.
#include "GifWriter.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using artgen::medianCutPalette;
using artgen::writeGif;

// A smooth test picture with red rising from 0 to 255 across, green from 0 to 255 down and blue
// fixed at 128; width and height must be at least 2, since each divides by its size minus one (for
// width 120, x = 60 gives red 60*255/119 = 128).
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), 128));
    return image;
}

// The four pixels hold three distinct colours because red repeats, so the palette must keep
// exactly those three; the 256 by 256 gradient holds 65536 colours and must be cut to the limit of
// 255.
TEST(MedianCut, KeepsFewColoursExactlyAndBoundsMany) {
    QImage few(4, 1, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    for (int x = 0; x < 4; ++x) few.setPixel(x, 0, colours[x]);
    const QList<QRgb> exact = medianCutPalette(few, 255);
    EXPECT_EQ(exact.size(), 3);
    // Each colour is looked up with full alpha, the form the palette entries are expected to
    // carry.
    for (QRgb c : colours) EXPECT_TRUE(exact.contains(c | 0xff000000u));

    const QList<QRgb> reduced = medianCutPalette(gradient(256, 256), 255);
    EXPECT_EQ(reduced.size(), 255);
}

TEST(GifWriter, RoundTripsSizeColoursAndTransparency) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The 2 by 2 case is the smallest picture gradient() can make.
    const struct {
        const char* name;
        QImage image;
        QColor matte;
    } cases[] = {
        {"gradient", gradient(120, 90), Qt::black},
        {"tiny", gradient(2, 2), Qt::black},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString(c.name) + ".gif");
        QString error;
        // On failure the writer's reason is printed with the assertion.
        ASSERT_TRUE(writeGif(c.image, path, c.matte, &error)) << error.toStdString();
        // Read back as ARGB32 so that pixel() gives alpha and colour in the same form as the
        // source.
        const QImage back = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(back.size(), c.image.size()) << c.name;
        // A 255-colour palette keeps every pixel of a smooth gradient close.
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb a = c.image.pixel(x, y), b = back.pixel(x, y);
                // The bound of 24 is summed over three channels, about 8 per channel on average.
                EXPECT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)),
                          24)
                    << c.name << " at " << x << "," << y;
            }
    }

    // Clear pixels become the transparent entry; half-clear edges are blended
    // over the matte and stay opaque.
    QImage spot(10, 10, QImage::Format_ARGB32);
    // Every pixel starts fully clear except three white ones at alphas 255, 160 and 40.
    spot.fill(Qt::transparent);
    spot.setPixel(5, 5, qRgba(255, 255, 255, 255));
    spot.setPixel(6, 5, qRgba(255, 255, 255, 160));
    spot.setPixel(7, 5, qRgba(255, 255, 255, 40));
    const QString path = dir.filePath("spot.gif");
    QString error;
    ASSERT_TRUE(writeGif(spot, path, QColor(0, 0, 0), &error)) << error.toStdString();
    const QImage back = QImage(path).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(5, 5), qRgba(255, 255, 255, 255));
    // White at alpha 160 over a black matte blends to about 255*160/255 = 160 per channel and is
    // written opaque.
    EXPECT_EQ(qAlpha(back.pixel(6, 5)), 255);
    EXPECT_NEAR(qRed(back.pixel(6, 5)), 160, 2);
    // At alpha 40 the pixel counts as clear and reads back as the transparent entry.
    EXPECT_EQ(qAlpha(back.pixel(7, 5)), 0);
}

TEST(GifWriter, ReportsAnUnwritablePath) {
    QString error;
    // A folder under the root that does not exist makes the file unwritable, and the writer must
    // both fail and fill in the reason.
    EXPECT_FALSE(writeGif(gradient(4, 4), "/nonexistent-folder/x.gif", Qt::black, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
