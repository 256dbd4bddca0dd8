// The artwork as the client sees it: through the compiled resources.
#include "Catalogue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <set>

namespace {

using artgen::designCatalogue;
using artgen::spriteCatalogue;

QString spritePath(int id) { return QStringLiteral(":/sprites/%1.gif").arg(id); }

QImage sprite(int id)
{
    return QImage(spritePath(id)).convertToFormat(QImage::Format_ARGB32);
}

// Columns that hold at least one visible pixel.
int visibleWidth(const QImage& image)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                ++columns;
                break;
            }
    return columns;
}

TEST(Sprites, EveryCatalogueIdLoadsAsGifAtItsSize)
{
    for (const auto& [id, size] : spriteCatalogue()) {
        QImageReader reader(spritePath(id));
        EXPECT_EQ(reader.format(), "gif") << "sprite " << id;
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "sprite " << id << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), size) << "sprite " << id;
    }
}

TEST(Sprites, CatalogueSizesMatchTheTableOfIds)
{
    // Independent spot values, so a slip in the catalogue's ranges shows up.
    const struct {
        int id;
        QSize size;
    } cases[] = {
        {1, {131, 102}}, {3, {129, 100}},  {7, {50, 59}},    {150, {48, 30}}, {151, {48, 30}},
        {152, {55, 31}}, {169, {55, 31}},  {171, {70, 29}},  {177, {64, 26}}, {213, {40, 30}},
        {239, {40, 30}}, {240, {85, 90}},  {241, {87, 92}},  {259, {85, 90}}, {282, {70, 29}},
        {300, {43, 24}}, {402, {33, 37}},  {419, {50, 58}},  {420, {59, 46}}, {439, {34, 37}},
        {440, {59, 46}}, {509, {57, 13}},  {522, {60, 30}},  {592, {60, 30}}, {620, {40, 40}},
        {621, {31, 31}}, {800, {31, 31}},  {805, {40, 40}},  {806, {31, 31}}, {813, {66, 38}},
        {815, {129, 100}}, {816, {131, 102}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(spriteCatalogue().count(c.id)) << "sprite " << c.id;
        EXPECT_EQ(spriteCatalogue().at(c.id), c.size) << "sprite " << c.id;
        EXPECT_EQ(QImageReader(spritePath(c.id)).size(), c.size) << "sprite " << c.id;
    }
}

TEST(Sprites, OnlyCatalogueIdsAreCompiledIn)
{
    const QStringList files = QDir(":/sprites").entryList(QDir::Files);
    EXPECT_EQ(size_t(files.size()), spriteCatalogue().size());
    for (int id : {0, 8, 149, 260, 301, 354, 404, 450, 521, 535, 580, 801, 802, 807, 817})
        EXPECT_FALSE(QFile::exists(spritePath(id))) << "sprite " << id;
}

TEST(Sprites, TransparencyWhereTheSpriteFloatsOverTheTable)
{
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

TEST(Sprites, CoinFramesSpinAboutTheVerticalAxis)
{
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

TEST(Sprites, HighlightedPicturesDifferFromNormalOnes)
{
    const std::pair<int, int> pairs[] = {
        {150, 151}, {152, 153}, {168, 169}, {170, 171}, {210, 212}, {211, 213}, {220, 230},
        {229, 239}, {283, 284}, {299, 300}, {506, 508}, {507, 509}, {520, 522}, {590, 592},
        {810, 811}, {812, 813},
    };
    for (const auto& [normal, lit] : pairs)
        EXPECT_NE(sprite(normal), sprite(lit)) << normal << " / " << lit;
}

TEST(Sprites, DistinctPicturesForDistinctMeanings)
{
    // Every portrait, ready mark, tile face and denomination is its own picture.
    std::vector<int> ids;
    for (int k = 240; k <= 259; ++k)
        ids.push_back(k);
    for (int k = 280; k <= 282; ++k)
        ids.push_back(k);
    for (int k = 410; k <= 419; ++k)
        ids.push_back(k);
    for (int k : {601, 641, 681, 721, 761, 803, 805})
        ids.push_back(k);
    std::set<QByteArray> seen;
    for (int id : ids) {
        const QImage image = sprite(id);
        const QByteArray hash = QCryptographicHash::hash(
            QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
        EXPECT_TRUE(seen.insert(hash).second) << "sprite " << id << " repeats another";
    }
}

TEST(Design, EveryPictureLoadsAtItsSize)
{
    for (const auto& entry : designCatalogue()) {
        const QImage image(":/design/" + entry.file);
        ASSERT_FALSE(image.isNull()) << entry.file.toStdString();
        EXPECT_EQ(image.size(), entry.size) << entry.file.toStdString();
    }
    EXPECT_EQ(size_t(QDir(":/design").entryList(QDir::Files).size()), designCatalogue().size());
}

TEST(Design, SkinSlicesAreUniformAlongTheirStretch)
{
    // The frame stretches the middle slices: the top middle (8..15 across)
    // sideways and the side slices (rows 20..211) downwards.
    const QImage skin = QImage(":/design/frame_skin.png").convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 9; x < 16; ++x)
            EXPECT_EQ(skin.pixel(x, y), skin.pixel(8, y)) << x << "," << y;
    for (int x = 0; x < 8; ++x)
        for (int y = 21; y < 212; ++y) {
            EXPECT_EQ(skin.pixel(x, y), skin.pixel(x, 20)) << x << "," << y;
            EXPECT_EQ(skin.pixel(38 + x, y), skin.pixel(38 + x, 20)) << 38 + x << "," << y;
        }
}

}  // namespace
