#include "rules/Tiles.h"

#include <optional>

#include "table/Pause.h"
#include "ui/SetSprite.h"
#include "ui/TableUnits.h"

namespace kestra::rules {

namespace {

// ---- Layout, in table units --------------------------------------------------------------------

constexpr int kWallTiles = 40;
constexpr int kGroupTiles = 8;  // one hand: two tiles for each of the four positions
constexpr int kGroups = kWallTiles / kGroupTiles;
constexpr int kPositions = 4;

constexpr double kTileWidth = 40, kTileHeight = 52;  // upright
constexpr double kSideWidth = 52, kSideHeight = 40;  // lying sideways
constexpr double kStackRise = 15;                    // the upper tile of a stack sits higher

// The wall: two rows of ten stacks of two, 38 apart.
constexpr int kRowTiles = 20;
constexpr double kWallLeft = 300, kWallStep = 38;
constexpr double kWallRowTops[] = {255, 290};

// The opening of a shuffle: my first pair stands up.
constexpr double kOpeningLefts[] = {480, 518};
constexpr double kOpeningTop = 500;

// The group about to be dealt: four stacks of two, 40 apart.
constexpr double kDealLeft = 420, kDealStep = 40, kDealTop = 460;

// How the pair of each position leaves its stack.
struct PairDeal {
    bool sideways;               // turned to lie sideways before it moves
    double rise;                 // the upper tile is raised this much more before it moves
    std::optional<double> left;  // where both go; unset: each tile's own left moved by shiftLeft
    double shiftLeft;
    double shiftTop;            // each tile's own top moved by this
    std::optional<int> sprite;  // the face-down picture it gets once it has arrived
};
constexpr PairDeal kPairDeals[kPositions] = {
    {false, 5, 500, 0, 100, std::nullopt},
    {true, 7, std::nullopt, -370, -100, 401},
    {false, 5, 500, 0, -175 - 100, std::nullopt},
    {true, 7, std::nullopt, 330, -100, 403},
};

// The show-down: where the two tiles of each position lie face up.
struct ShowdownSpot {
    double width, height;
    double firstLeft, firstTop;
    std::optional<double> secondLeft;  // unset: right beside the first tile
    double secondTop;
};
constexpr ShowdownSpot kShowdown[kPositions] = {
    {kTileWidth, kTileHeight, 480, 560, std::nullopt, 560},
    {kSideWidth, kSideHeight, 130, 335, 124, 355},
    {kTileWidth, kTileHeight, 480, 170, std::nullopt, 170},
    {kSideWidth, kSideHeight, 850, 335, 856, 355},
};

// ---- Sprites -----------------------------------------------------------------------------------

constexpr int kFaceDown = 400;  // upright, face down
constexpr int kStanding = 402;  // my first pair at the opening of a shuffle
constexpr int kFaceUp = 410;    // + 10 x position + tile code

// ---- The deal's animation ----------------------------------------------------------------------

constexpr int kMoveSteps = 5;  // six frames: the start, four between, the target
constexpr int kFrameMs = 50;

bool IsGroup(int group) {
    return group >= 0 && group < kGroups;
}
bool IsPosition(int position) {
    return position >= 0 && position < kPositions;
}
bool IsWallIndex(int index) {
    return index >= 0 && index < kWallTiles;
}

ui::Control& Tile(table::Context& ctx, int index) {
    return ctx.main().At("back_kst", index);
}

void LoadSprite(table::Context& ctx, ui::Control& element, int id) {
    ui::SetSprite(element, id, ctx.platform.sprites);
}

// Puts a face-down tile of a stack in place: the even index at the bottom, the odd index after
// it on top, kStackRise higher, drawn over it.
void PlaceInStack(table::Context& ctx, int index, double left, double top) {
    ui::Control& tile = Tile(ctx, index);
    tile.SetStretch(true);
    const double rise = index % 2 == 1 ? kStackRise : 0;
    ui::PlaceScaled(tile, ctx.fit, {left, top - rise, kTileWidth, kTileHeight});
    LoadSprite(ctx, tile, kFaceDown);
    tile.SetVisible(true);
    tile.BringToFront();
}

struct Spot {
    double left = 0, top = 0;
};

// One tile of a MoveTilePair: where it starts and where it ends, on the surface.
struct TileMove {
    ui::Control* tile;
    Spot from, to;
};

// Where the table's scale puts the tile for these units, while the tile stays where it is.
TileMove PlanMove(table::Context& ctx, ui::Control& tile, const ui::TableUnits& units,
                  const ui::Rect& fixed) {
    const Spot from{tile.left(), tile.top()};
    ui::PlaceScaled(tile, ctx.fit, units, fixed);
    const Spot to{tile.left(), tile.top()};
    tile.Move(from.left, from.top);
    return {&tile, from, to};
}

// Moves both tiles in six frames, the first at the start and the last at the target, with a
// blocking wait after each one: nothing else runs while a pair slides.
void MoveTilePair(table::Context& ctx, const TileMove& a, const TileMove& b) {
    for (int step = 0; step <= kMoveSteps; ++step) {
        for (const TileMove* move : {&a, &b}) {
            const double done = static_cast<double>(step) / kMoveSteps;
            // Weighted so that the first frame is exactly the start and the last the target.
            move->tile->Move(move->from.left * (1 - done) + move->to.left * done,
                             move->from.top * (1 - done) + move->to.top * done);
        }
        ctx.platform.loop.Sleep(kFrameMs);
    }
}

// Deals the pair of one position out of its stack (the even index under, the odd one on top).
void DealPair(table::Context& ctx, int lower, const PairDeal& deal) {
    ui::Control& under = Tile(ctx, lower);
    ui::Control& upper = Tile(ctx, lower + 1);
    if (deal.sideways) {
        ui::PlaceScaled(under, ctx.fit, {.width = kSideWidth, .height = kSideHeight});
        ui::PlaceScaled(upper, ctx.fit, {.width = kSideWidth, .height = kSideHeight});
    }
    ui::PlaceScaled(upper, ctx.fit, {.top = -deal.rise}, {.top = upper.top()});

    const auto plan = [&](ui::Control& tile) {
        const double fixedLeft = deal.left ? 0 : tile.left();
        return PlanMove(ctx, tile, {deal.left.value_or(deal.shiftLeft), deal.shiftTop},
                        {.left = fixedLeft, .top = tile.top()});
    };
    const TileMove first = plan(under);
    const TileMove second = plan(upper);
    MoveTilePair(ctx, first, second);

    if (deal.sprite) {
        LoadSprite(ctx, under, *deal.sprite);
        LoadSprite(ctx, upper, *deal.sprite);
    }
}

// Turns two tiles of position p face up, then names the hand in result(p).
void ShowFaces(table::Context& ctx, int position, int firstIndex, int first, int secondIndex,
               int second) {
    for (const auto& [index, code] :
         {std::pair{firstIndex, first}, std::pair{secondIndex, second}}) {
        ui::Control& tile = Tile(ctx, index);
        tile.SetVisible(true);
        tile.SetStretch(true);
        LoadSprite(ctx, tile, kFaceUp + 10 * position + code);
        tile.BringToFront();
    }
    ui::Control& label = ctx.main().At("result", position);
    label.SetCaption(HandLabel(first, second));
    label.BringToFront();
    label.SetVisible(true);
}

}  // namespace

QString HandLabel(int first, int second) {
    if (first == second && first == 0) return QStringLiteral("一对白板");
    if (first == second) return QStringLiteral("一对%1").arg(first);
    if ((first == 2 && second == 8) || (first == 8 && second == 2)) return QStringLiteral("Kestra");
    return QStringLiteral("%1点").arg((first + second) % 10);
}

void BuildWall(table::Context& ctx) {
    for (int index = 0; index < kWallTiles; ++index) {
        const int row = index / kRowTiles;
        const int stack = index % kRowTiles / 2;
        PlaceInStack(ctx, index, kWallLeft + stack * kWallStep, kWallRowTops[row]);
    }
}

void OpenShuffle(table::Context& ctx, int group) {
    if (!IsGroup(group)) return;
    const int base = group * kGroupTiles;
    for (int index = base; index < base + kGroupTiles; ++index) Tile(ctx, index).SetVisible(false);
    table::PauseSeconds(ctx, 2);
    for (int i = 0; i < 2; ++i) {
        ui::Control& tile = Tile(ctx, base + i);
        ui::PlaceScaled(tile, ctx.fit, {kOpeningLefts[i], kOpeningTop});
        LoadSprite(ctx, tile, kStanding);
        tile.SetVisible(true);
    }
}

void DealHand(table::Context& ctx, int group) {
    if (!IsGroup(group)) return;
    for (const char* label : {"Cash_other1", "Cash_other2", "Cash_other3"})
        ctx.main().At(label).SetCaption(QStringLiteral("0"));

    const int base = group * kGroupTiles;
    for (int i = 0; i < kGroupTiles; ++i) {
        const int pair = i / 2;  // the two tiles of a pair stand on one step
        PlaceInStack(ctx, base + i, kDealLeft + pair * kDealStep, kDealTop);
    }

    for (int p = 0; p < kPositions; ++p) DealPair(ctx, base + 2 * p, kPairDeals[p]);
}

void PlaceShowdownTiles(table::Context& ctx, int position, int group) {
    if (!IsPosition(position) || !IsGroup(group)) return;
    const ShowdownSpot& spot = kShowdown[position];
    const int firstIndex = group * kGroupTiles + 2 * position;
    ui::Control& first = Tile(ctx, firstIndex);
    ui::Control& second = Tile(ctx, firstIndex + 1);
    ui::PlaceScaled(first, ctx.fit, {spot.firstLeft, spot.firstTop, spot.width, spot.height});
    const double besideFirst = spot.secondLeft ? 0 : first.left() + first.width();
    ui::PlaceScaled(second, ctx.fit,
                    {spot.secondLeft.value_or(0), spot.secondTop, spot.width, spot.height},
                    {.left = besideFirst});
}

void TurnTilesOver(table::Context& ctx, int position, int group, int first, int second) {
    if (!IsPosition(position) || !IsGroup(group)) return;
    const int firstIndex = group * kGroupTiles + 2 * position;
    ShowFaces(ctx, position, firstIndex, first, firstIndex + 1, second);
}

void RevealOwnHand(table::Context& ctx, int index) {
    const table::TableState& table = ctx.table;
    const table::MyTiles& mine = table.myTiles;
    if (table.MySeat() == table.bankerSeat || !mine.dealt) return;
    if (index != mine.wallIndex[0] && index != mine.wallIndex[1]) return;
    // The indices come from the hand number the server sent: draw only on the wall's own tiles.
    if (!IsWallIndex(mine.wallIndex[0]) || !IsWallIndex(mine.wallIndex[1])) return;
    ShowFaces(ctx, 0, mine.wallIndex[0], mine.codes[0], mine.wallIndex[1], mine.codes[1]);
}

}  // namespace kestra::rules
