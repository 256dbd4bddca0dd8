/*
 * Builds and ranks two-tile hands. ShuffleWall lays out four copies of each kind in order and
 * shuffles them. HandOf reads a seat's pair from a hand's group, and StakerWins compares their
 * ranks.
 */
#include "Tiles.h"

#include <utility>

namespace kestra::server {

int HandRank(Hand hand) {
    const int a = hand.first % kTileKinds;
    const int b = hand.second % kTileKinds;
    // Examples: a 3 and a 7 score 0 points, while a pair of nines ranks 29.
    if (a == b) return a == 0 ? 30 : 20 + a;
    if ((a == 2 && b == 8) || (a == 8 && b == 2)) return 20;
    return (a + b) % 10;
}

bool StakerWins(Hand banker, Hand staker) {
    return HandRank(staker) > HandRank(banker);
}

Wall ShuffleWall(DealRandom& random) {
    Wall wall{};
    for (int i = 0; i < kWallSize; ++i) wall[i] = static_cast<Tile>(i / kCopiesPerKind);
    for (int i = kWallSize - 1; i > 0; --i)
        std::swap(wall[i], wall[static_cast<std::size_t>(random.Below(i + 1))]);
    return wall;
}

Hand HandOf(const Wall& wall, int hand, int seat) {
    const int at = kGroupSize * hand + 2 * seat;
    return Hand{wall.at(at), wall.at(at + 1)};
}

}  // namespace kestra::server
