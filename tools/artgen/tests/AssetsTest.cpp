// The artwork as the client sees it: through the compiled resources.
#include "Catalogue.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using artgen::designCatalogue;
using artgen::spriteCatalogue;

QString spritePath(int id) {
    return QStringLiteral(":/sprites/%1.gif").arg(id);
}

QImage sprite(int id) {
    return QImage(spritePath(id)).convertToFormat(QImage::Format_ARGB32);
}

// Columns that hold at least one visible pixel.
int visibleWidth(const QImage& image) {
    int columns = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                ++columns;
                break;
            }
    return columns;
}

TEST(Sprites, EveryCatalogueIdLoadsAsGifAtItsSize) {
    for (const auto& [id, size] : spriteCatalogue()) {
        QImageReader reader(spritePath(id));
        EXPECT_EQ(reader.format(), "gif") << "sprite " << id;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull())
            << "sprite " << id << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), size) << "sprite " << id;
    }
}

TEST(Sprites, CatalogueSizesMatchTheTableOfIds) {
    // Independent spot values, so a slip in the catalogue's ranges shows up.
    const struct {
        int id;
        QSize size;
    } cases[] = {
        {1, {131, 102}},   {3, {129, 100}},   {7, {50, 59}},   {150, {48, 30}}, {151, {48, 30}},
        {152, {55, 31}},   {169, {55, 31}},   {171, {70, 29}}, {177, {64, 26}}, {213, {40, 30}},
        {239, {40, 30}},   {240, {85, 90}},   {241, {87, 92}}, {259, {85, 90}}, {282, {70, 29}},
        {300, {43, 24}},   {402, {33, 37}},   {419, {50, 58}}, {420, {59, 46}}, {439, {34, 37}},
        {440, {59, 46}},   {509, {57, 13}},   {522, {60, 30}}, {592, {60, 30}}, {620, {40, 40}},
        {621, {31, 31}},   {800, {31, 31}},   {805, {40, 40}}, {806, {31, 31}}, {813, {66, 38}},
        {815, {129, 100}}, {816, {131, 102}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(spriteCatalogue().count(c.id)) << "sprite " << c.id;
        EXPECT_EQ(spriteCatalogue().at(c.id), c.size) << "sprite " << c.id;
        EXPECT_EQ(QImageReader(spritePath(c.id)).size(), c.size) << "sprite " << c.id;
    }
}

TEST(Sprites, OnlyCatalogueIdsAreCompiledIn) {
    // One GIF per id (the copies for high-density screens, "<id>@2x.png", are checked apart).
    const QStringList files = QDir(":/sprites").entryList({"*.gif"}, QDir::Files);
    EXPECT_EQ(size_t(files.size()), spriteCatalogue().size());
    for (int id : {0, 8, 149, 260, 301, 354, 404, 450, 521, 535, 580, 801, 802, 807, 817})
        EXPECT_FALSE(QFile::exists(spritePath(id))) << "sprite " << id;
}

TEST(Sprites, TransparencyWhereTheSpriteFloatsOverTheTable) {
    const struct {
        int id;
        QPoint corner;
        bool transparent;
    } cases[] = {
        {1, {0, 0}, true},      // bubble
        {815, {0, 99}, true},   // bubble, tail at the top right
        {7, {0, 0}, true},      // banker's mark
        {601, {0, 0}, true},    // coin
        {806, {30, 30}, true},  // small coin
        {400, {37, 55}, true},  // tile back, rounded corner
        {445, {0, 45}, true},   // tile face of the right seat
        {150, {0, 0}, true},    // rounded button
        {240, {0, 0}, false},   // portrait card
        {259, {84, 89}, false},
    };
    for (const auto& c : cases) {
        const QImage image = sprite(c.id);
        EXPECT_EQ(qAlpha(image.pixel(c.corner)) == 0, c.transparent) << "sprite " << c.id;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255)
            << "sprite " << c.id << " centre";
    }
}

TEST(Sprites, CoinFramesSpinAboutTheVerticalAxis) {
    // Twenty frames of one turn: full face at frame 0, edge-on at a quarter
    // turn, full again (the reverse) at half a turn.
    for (int first : {601, 621, 641, 661, 681, 701, 721, 741, 761, 781}) {
        const int side = spriteCatalogue().at(first).width();
        EXPECT_GE(visibleWidth(sprite(first)), side - 3) << "sprite " << first;
        EXPECT_LE(visibleWidth(sprite(first + 5)), side / 4) << "sprite " << first + 5;
        EXPECT_GE(visibleWidth(sprite(first + 10)), side - 3) << "sprite " << first + 10;
        EXPECT_LT(visibleWidth(sprite(first + 3)), visibleWidth(sprite(first + 1)))
            << "sprite " << first + 3;
    }
}

TEST(Sprites, HighlightedPicturesDifferFromNormalOnes) {
    const std::pair<int, int> pairs[] = {
        {150, 151}, {152, 153}, {168, 169}, {170, 171}, {210, 212}, {211, 213},
        {220, 230}, {229, 239}, {283, 284}, {299, 300}, {506, 508}, {507, 509},
        {520, 522}, {590, 592}, {810, 811}, {812, 813},
    };
    for (const auto& [normal, lit] : pairs)
        EXPECT_NE(sprite(normal), sprite(lit)) << normal << " / " << lit;
}

TEST(Sprites, DistinctPicturesForDistinctMeanings) {
    // Every portrait, ready mark, tile face and denomination is its own picture.
    std::vector<int> ids;
    for (int k = 240; k <= 259; ++k) ids.push_back(k);
    for (int k = 280; k <= 282; ++k) ids.push_back(k);
    for (int k = 410; k <= 419; ++k) ids.push_back(k);
    for (int k : {601, 641, 681, 721, 761, 803, 805}) ids.push_back(k);
    std::set<QByteArray> seen;
    for (int id : ids) {
        const QImage image = sprite(id);
        const QByteArray hash = QCryptographicHash::hash(
            QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
        EXPECT_TRUE(seen.insert(hash).second) << "sprite " << id << " repeats another";
    }
}

TEST(Design, EveryPictureLoadsAtItsSize) {
    for (const auto& entry : designCatalogue()) {
        const QImage image(":/design/" + entry.file);
        ASSERT_FALSE(image.isNull()) << entry.file.toStdString();
        EXPECT_EQ(image.size(), entry.size) << entry.file.toStdString();
    }
    QStringList files = QDir(":/design").entryList(QDir::Files);
    files.removeIf([](const QString& file) { return file.endsWith("@2x.png"); });
    EXPECT_EQ(size_t(files.size()), designCatalogue().size());
}

TEST(Design, SideWindowPicturesHaveTheirWindowsSizes) {
    // Independent of the catalogue: the sizes the side windows expect.
    const struct {
        const char* file;
        QSize size;
    } cases[] = {
        {"side_score.png", {640, 480}},    {"side_hero.png", {655, 454}},
        {"side_details.png", {275, 198}},  {"side_card.png", {220, 330}},
        {"side_message.png", {300, 50}},   {"side_talk.png", {320, 180}},
        {"side_replies.png", {200, 260}},  {"side_settings.png", {220, 330}},
        {"side_close.png", {18, 18}},      {"settings_music.png", {91, 35}},
        {"settings_system.png", {91, 35}}, {"settings_effects.png", {91, 35}},
        {"settings_table.png", {91, 35}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QImageReader(QStringLiteral(":/design/") + c.file).size(), c.size) << c.file;
}

TEST(Design, SideBackgroundsAreOpaqueAndTheCloseButtonFloats) {
    for (const char* file :
         {"side_score.png", "side_hero.png", "side_details.png", "side_card.png",
          "side_message.png", "side_talk.png", "side_replies.png", "side_settings.png"}) {
        const QImage image =
            QImage(QStringLiteral(":/design/") + file).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << file << " at " << x << "," << y;
    }
    const QImage close = QImage(":/design/side_close.png").convertToFormat(QImage::Format_ARGB32);
    for (const QPoint corner : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 17), QPoint(17, 17)})
        EXPECT_EQ(qAlpha(close.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(close.pixel(9, 9)), 255);
}

// WCAG relative luminance of an sRGB pixel.
double luminance(QRgb pixel) {
    auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
           0.0722 * channel(qBlue(pixel));
}

TEST(Design, LightTextReadsWhereTheSideWindowsWriteIt) {
    // The places (window pixels) where the windows write light text: lists,
    // names, amounts and captions. Behind each the background must be dark
    // enough for the light label colour (contrast at least 4.5 : 1) and
    // plain: shading changes slowly from pixel to pixel, while even the
    // faintest gold separator of these windows jumps by more than 0.05.
    const struct {
        const char* file;
        QRect place;
    } cases[] = {
        {"side_score.png", {8, 88, 145, 326}},      // State(0)
        {"side_score.png", {488, 88, 145, 326}},    // State(3)
        {"side_score.png", {8, 424, 145, 50}},      // State(4)
        {"side_score.png", {490, 424, 145, 50}},    // State(7)
        {"side_score.png", {56, 40, 38, 14}},       // ID(0)
        {"side_score.png", {536, 40, 38, 14}},      // ID(3)
        {"side_hero.png", {48, 32, 38, 14}},        // Label1
        {"side_hero.png", {8, 72, 121, 310}},       // Num
        {"side_hero.png", {392, 72, 129, 310}},     // Grade(2)
        {"side_hero.png", {528, 72, 121, 310}},     // Grade(3)
        {"side_hero.png", {568, 32, 38, 14}},       // ID(3)
        {"side_hero.png", {32, 408, 97, 25}},       // Label2
        {"side_hero.png", {536, 408, 113, 25}},     // sunScore(3)
        {"side_details.png", {24, 64, 105, 25}},    // labName(0), grown
        {"side_details.png", {160, 160, 105, 25}},  // labCoin(3), grown
        {"side_card.png", {22, 40, 96, 15}},        // Label1
        {"side_card.png", {128, 296, 80, 15}},      // Inf(8)
        {"side_message.png", {40, 26, 219, 16}},    // Label2: its one line, centred
        {"side_talk.png", {10, 33, 300, 140}},      // Text1
        {"side_replies.png", {10, 33, 180, 220}},   // List1, List2
    };
    const double label = luminance(qRgb(0xff, 0xf0, 0xe0));
    for (const auto& c : cases) {
        const QImage image = QImage(QStringLiteral(":/design/") + c.file);
        ASSERT_TRUE(image.rect().contains(c.place)) << c.file;
        double lightest = 0, step = 0;
        for (int y = c.place.top(); y <= c.place.bottom(); ++y)
            for (int x = c.place.left(); x <= c.place.right(); ++x) {
                const double l = luminance(image.pixel(x, y));
                lightest = std::max(lightest, l);
                if (x > c.place.left())
                    step = std::max(step, std::abs(l - luminance(image.pixel(x - 1, y))));
                if (y > c.place.top())
                    step = std::max(step, std::abs(l - luminance(image.pixel(x, y - 1))));
            }
        EXPECT_GE((label + 0.05) / (lightest + 0.05), 4.5)
            << c.file << " " << c.place.x() << "," << c.place.y();
        EXPECT_LE(step, 0.03) << c.file << " " << c.place.x() << "," << c.place.y();
    }
}

TEST(Design, SkinSlicesAreUniformAlongTheirStretch) {
    // The frame stretches the middle slices: the top middle (8..15 across)
    // sideways and the side slices (rows 20..211) downwards.
    const QImage skin = QImage(":/design/frame_skin.png").convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 9; x < 16; ++x) EXPECT_EQ(skin.pixel(x, y), skin.pixel(8, y)) << x << "," << y;
    for (int x = 0; x < 8; ++x)
        for (int y = 21; y < 212; ++y) {
            EXPECT_EQ(skin.pixel(x, y), skin.pixel(x, 20)) << x << "," << y;
            EXPECT_EQ(skin.pixel(38 + x, y), skin.pixel(38 + x, 20)) << 38 + x << "," << y;
        }
}

}  // namespace
