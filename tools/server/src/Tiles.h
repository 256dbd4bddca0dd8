#pragma once
// Tiles, the wall of a shuffle and the ranking of two-tile hands.

#include <array>
#include <cstdint>

#include "DealRandom.h"

namespace kestra::server {

using Tile = std::uint8_t;  // 0 the white board, 1 to 9 the dot tiles

inline constexpr int kTileKinds = 10;
inline constexpr int kCopiesPerKind = 4;
inline constexpr int kWallSize = kTileKinds * kCopiesPerKind;  // 40
inline constexpr int kGroupSize = 8;                           // one group of the wall per hand
inline constexpr int kHandsPerShuffle = 4;                     // the fifth group stays unused
inline constexpr int kSeats = 4;

struct Hand {
    Tile first = 0;
    Tile second = 0;
};

// Higher beats lower: a pair of white boards (30), pairs of nine down to one (29..21),
// two-and-eight (20), then points nine down to zero (9..0), the points being the sum of the
// two tiles modulo ten with the white board counting 0.
int HandRank(Hand hand);

// The staker beats the bank only with a strictly higher rank: the banker wins ties.
bool StakerWins(Hand banker, Hand staker);

using Wall = std::array<Tile, kWallSize>;

// Forty tiles in a random order (Fisher-Yates driven by the deal key's generator).
Wall ShuffleWall(DealRandom& random);

// The two tiles of seat s (0..3) in hand h (0..3) of a shuffle: tiles 8h + 2s and 8h + 2s + 1,
// the same places the client lays them out at.
Hand HandOf(const Wall& wall, int hand, int seat);

}  // namespace kestra::server
