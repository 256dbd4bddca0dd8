/*
 * Tests hand ranking and scoring, tie handling between staker and banker, wall shuffling driven by
 * the deal key with equal counts per kind, and which wall tiles a hand takes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Tiles.h"

namespace kestra::server {
namespace {

// From the best hand down: each row must beat every row after it.
const Hand kBestFirst[] = {
    {0, 0},  // a pair of white boards
    {9, 9}, {8, 8}, {7, 7}, {6, 6}, {5, 5},
    {4, 4}, {3, 3}, {2, 2}, {1, 1}, {2, 8},  // two-and-eight
    {4, 5}, {1, 7}, {3, 4}, {0, 6}, {2, 3},
    {1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 9},  // zero points
};

TEST(HandRank, OrdersEveryKindOfHand) {
    // Comparing only neighbours is enough, because strict greater-than chains, so each row then
    // outranks all later rows.
    for (std::size_t i = 0; i + 1 < std::size(kBestFirst); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(HandRank(kBestFirst[i]), HandRank(kBestFirst[i + 1]));
    }
}

TEST(HandRank, IgnoresTheOrderOfTheTwoTiles) {
    for (Tile a = 0; a < kTileKinds; ++a)
        for (Tile b = 0; b < kTileKinds; ++b) EXPECT_EQ(HandRank({a, b}), HandRank({b, a}));
}

TEST(HandRank, CountsPointsModuloTenWithTheWhiteBoardAsZero) {
    struct Case {
        Hand hand;
        int points;
    };
    // Points are the tile sum modulo ten: 6+7=13 gives 3, 1+9=10 gives 0, and 0+9 stays 9.
    const Case cases[] = {{{1, 4}, 5}, {{1, 9}, 0}, {{0, 9}, 9}, {{6, 7}, 3}, {{3, 8}, 1}};
    for (const Case& c : cases) EXPECT_EQ(HandRank(c.hand), c.points);
}

TEST(StakerWins, NeedsAStrictlyHigherHandBecauseTheBankerWinsTies) {
    EXPECT_TRUE(StakerWins({1, 2}, {0, 0}));
    EXPECT_FALSE(StakerWins({0, 0}, {9, 9}));
    EXPECT_FALSE(StakerWins({3, 4}, {2, 5}));  // seven points each
    EXPECT_TRUE(StakerWins({1, 9}, {0, 1}));   // one point beats zero
    // The same hand with its tiles swapped ranks equal, so the banker keeps it.
    EXPECT_FALSE(StakerWins({2, 8}, {8, 2}));
}

TEST(ShuffleWall, HoldsFourOfEachTileAndFollowsTheDealKey) {
    // Equal seeds must give identical walls, and a different seed must give a different one.
    DealRandom a(42), b(42), c(43);
    const Wall first = ShuffleWall(a);
    EXPECT_EQ(first, ShuffleWall(b));
    EXPECT_NE(first, ShuffleWall(c));
    for (Tile t = 0; t < kTileKinds; ++t)
        EXPECT_EQ(std::count(first.begin(), first.end(), t), kCopiesPerKind);
}

TEST(HandOf, TakesTwoNeighbouringTilesOfTheHandsGroup) {
    Wall wall{};
    // Each slot holds its index modulo ten, so a taken tile's value shows its position, e.g.
    // wall[23] is 3.
    for (int i = 0; i < kWallSize; ++i) wall[i] = static_cast<Tile>(i % 10);
    const Hand h = HandOf(wall, 2, 3);  // tiles 22 and 23
    EXPECT_EQ(h.first, 2);
    EXPECT_EQ(h.second, 3);
}

}  // namespace
}  // namespace kestra::server
