#pragma once
// The tiles: how a two-tile hand is named, the 40-tile wall, dealing one hand out of it, turning
// tiles over at the show-down, and the player turning his own two tiles over.

#include <QString>

#include "table/Context.h"

namespace kestra::rules {

// The name of a two-tile hand (codes 0 = white board, 1..9 = dots).
QString HandLabel(int first, int second);

// Lays the 40 wall tiles face down in two rows of stacks.
void BuildWall(table::Context& ctx);
// The opening of a shuffle: group g's tiles leave the wall and my first pair stands up.
void OpenShuffle(table::Context& ctx, int group);
// Deals the eight tiles of group g (0..4) to the four positions, with a short animation.
void DealHand(table::Context& ctx, int group);

// Show-down: sizes and places the two tiles of position p in group g; their faces stay as they are.
void PlaceShowdownTiles(table::Context& ctx, int position, int group);
// Turns the two tiles of position p in group g face up, and names the hand in result(p).
void TurnTilesOver(table::Context& ctx, int position, int group, int first, int second);

// A click on wall image `index`: the player turns his own two tiles over.
void RevealOwnHand(table::Context& ctx, int index);

}  // namespace kestra::rules
