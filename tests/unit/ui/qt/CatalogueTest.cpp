// Every picture the game loads is in the compiled-in artwork at the size the table expects.

#include <gtest/gtest.h>
#include <QImageReader>

#include "platform/qt/QtSpriteStore.h"
#include "ui/LayoutValues.h"
#include "ui/SpriteTables.h"
#include "ui/qt/QtTestApp.h"
#include "ui/qt/SpriteCache.h"

namespace kestra::test {
namespace {

// Checks the compiled-in artwork against fixed lists. Each id in a kCatalogue range must be in the
// QtSpriteStore at that range's width and height, and ids in the gaps must be absent. Every id
// that BuildSpriteTables hands out on either scale must be stored. Each named design picture must
// read at its size, and every picture or sprite the window designs name must exist. Range is an
// inclusive span of ids sharing one size; Design is a design picture's name and pixel size.
struct Range {
    int first, last, width, height;
};

// The sprite catalogue: ids and sizes.
const Range kCatalogue[] = {
    {1, 2, 131, 102},     {3, 3, 129, 100},     {4, 5, 131, 102},     {6, 6, 129, 100},
    {7, 7, 50, 59},       {150, 151, 48, 30},   {152, 169, 55, 31},   {170, 173, 70, 29},
    {174, 177, 64, 26},   {210, 213, 40, 30},   {220, 239, 40, 30},   {240, 240, 85, 90},
    {241, 241, 87, 92},   {242, 259, 85, 90},   {280, 282, 70, 29},   {283, 300, 43, 24},
    {400, 400, 38, 56},   {401, 401, 50, 44},   {402, 402, 33, 37},   {403, 403, 50, 44},
    {410, 419, 50, 58},   {420, 429, 59, 46},   {430, 439, 34, 37},   {440, 449, 59, 46},
    {506, 509, 57, 13},   {520, 520, 60, 30},   {522, 522, 60, 30},   {590, 590, 60, 30},
    {592, 592, 60, 30},   {601, 620, 40, 40},   {621, 640, 31, 31},   {641, 660, 40, 40},
    {661, 680, 31, 31},   {681, 700, 40, 40},   {701, 720, 31, 31},   {721, 740, 40, 40},
    {741, 760, 31, 31},   {761, 780, 40, 40},   {781, 800, 31, 31},   {803, 803, 40, 40},
    {804, 804, 31, 31},   {805, 805, 40, 40},   {806, 806, 31, 31},   {810, 813, 66, 38},
    {814, 814, 131, 102}, {815, 815, 129, 100}, {816, 816, 131, 102},
};

// A design picture named by its file stem, found through SpriteCache::DesignPath, with its
// expected pixel size.
struct Design {
    const char* name;
    int width, height;
};

const Design kDesignPictures[] = {
    {"table_green", 1024, 768},
    {"table_blue", 1024, 768},
    {"table_small", 800, 600},
    {"bar_top", 1024, 90},
    {"bar_bottom", 1024, 117},
    {"caption_stake", 91, 35},
    {"caption_pool", 91, 35},
    {"caption_max", 91, 35},
    {"caption_details", 91, 35},
    {"stake_frame", 91, 35},
    {"time", 81, 38},
    {"logo", 82, 80},
    {"location", 394, 39},
    {"frame_skin", 46, 220},
    {"close_normal", 16, 16},
    {"close_lit", 16, 16},
    {"close_pressed", 16, 16},
    {"minimise_normal", 16, 16},
    {"minimise_lit", 16, 16},
    {"minimise_pressed", 16, 16},
    {"icon", 32, 32},
};

class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    // A real store over the compiled-in resources, built afresh for each test.
    platform::qt::QtSpriteStore store;
};

TEST_F(Catalogue, EverySpriteIsStoredAtItsSize) {
    // The ranges are inclusive at both ends, so {152, 169} checks 18 ids.
    for (const Range& r : kCatalogue)
        for (int id = r.first; id <= r.last; ++id) {
            const auto size = store.Size(id);
            ASSERT_TRUE(size.has_value()) << id;
            EXPECT_EQ(size->width, r.width) << id;
            EXPECT_EQ(size->height, r.height) << id;
        }
    // These ids fall in the gaps between ranges or beyond them, and each must report absent.
    for (int id : {0, 8, 260, 301, 535, 801, 999}) EXPECT_FALSE(store.Has(id)) << id;
}

TEST_F(Catalogue, EveryEntryOfTheSpriteTablesIsStored) {
    for (bool full : {true, false}) {
        const ui::SpriteTables t = ui::BuildSpriteTables(full);
        // All the tables are gathered into one list, so a missing id is reported with its value
        // and its scale.
        std::vector<int> ids(t.buttons.begin(), t.buttons.end());
        for (const auto* table :
             {&t.coins5, &t.coins10, &t.coins20, &t.coins50, &t.coins100, &t.avatars})
            ids.insert(ids.end(), table->begin(), table->end());
        ids.insert(ids.end(), t.keypad.begin(), t.keypad.end());
        ids.insert(ids.end(), t.dialogButtons.begin(), t.dialogButtons.end());
        ids.insert(ids.end(), t.confirm.begin(), t.confirm.end());
        ids.insert(ids.end(), t.ready.begin(), t.ready.end());
        ids.push_back(t.coin1);
        ids.push_back(t.coin500);
        for (int id : ids) EXPECT_TRUE(store.Has(id)) << id << (full ? " full" : " reduced");
    }
}

TEST_F(Catalogue, EveryDesignPictureIsStoredAtItsSize) {
    for (const Design& d : kDesignPictures) {
        // A missing or unreadable file gives QImageReader an invalid size, which fails the
        // comparison.
        QImageReader reader(ui::qt::SpriteCache::DesignPath(d.name));
        EXPECT_EQ(reader.size(), QSize(d.width, d.height)) << d.name;
    }
    // And every picture the window design names is one of them, every sprite it names stored.
    const auto check = [&](const auto& design) {
        // A null picture means the element names no design picture, and a negative sprite means it
        // names no sprite; each check runs only when one is named.
        for (const ui::layout::DesignElement& e : design) {
            if (e.picture) {
                EXPECT_TRUE(QImageReader(ui::qt::SpriteCache::DesignPath(e.picture)).canRead())
                    << e.name;
            }
            if (e.sprite >= 0) {
                EXPECT_TRUE(store.Has(e.sprite)) << e.name;
            }
        }
    };
    check(ui::layout::kChromeDesign);
    check(ui::layout::kTableDesign);
}

}  // namespace
}  // namespace kestra::test
