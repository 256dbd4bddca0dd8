/*
 * Builds a table scene as it looks during a hand, for rendering. BuildSeatedTable computes the fit
 * for the screen, creates and fits the table design, builds the sprite tables and lays out the
 * seats and panels. The local helpers then fill that layout in: Seat sets fixed names, coins,
 * levels and portraits, LayWall places forty tile controls, OfferStakes shows the stake buttons,
 * clock and banker sign, and PileCoins adds coin controls. The helpers read t.fit and t.sprites,
 * so they run only after both are set.
 */
#include "SeatedTable.h"

#include <array>
#include <cstdint>

#include "ui/SetSprite.h"
#include "ui/TableDesign.h"
#include "ui/TableLayout.h"
#include "ui/TableUnits.h"

namespace kestra::render {

namespace {

// A fixed sample seat; face is an index into t.sprites.avatars.
struct Player {
    const char* name;
    const char* coins;
    const char* level;
    int face;
};

const Player kPlayers[] = {
    {"云中鹤", "12800金币", "等级：举人", 0},
    {"小桃红", "8650金币", "等级：秀才", 12},
    {"老顽童", "23100金币", "等级：进士", 4},
    {"阿珍", "5420金币", "等级：童生", 17},
};

// Where the first hand's tiles lie in front of each position (table units), and how each
// position sees them: upright faces for the local player, backs for the others.
struct Dealt {
    // left and top place a seat's first tile, and the step values offset its second one; a sprite
    // of -1 stands for the local player's upright faces.
    double left, top, stepLeft, stepTop;
    int sprite;
};
const Dealt kDealt[] = {
    {462, 560, 52, 0, -1},  // faces 410 + code
    {150, 330, 0, 46, 401},
    {478, 190, 36, 0, 402},
    {820, 330, 0, 46, 403},
};
// Face codes of the local player's two tiles, shown as sprites 410 + code: 418 and 412.
const int kMyTiles[] = {8, 2};

// Seat p takes kPlayers[p] for p from 0 to 3, so the four entries follow seat order.
void Seat(ui::Window& main, const SeatedTable& t, const platform::SpriteStore& store) {
    for (int p = 0; p < 4; ++p) {
        const Player& player = kPlayers[p];
        ui::SetSprite(main.At("Tou", p), t.sprites.avatars[player.face], store);
        main.At("Nid", p).SetCaption(QString::fromUtf8(player.name));
        main.At("Cash", p).SetCaption(QString::fromUtf8(player.coins));
        main.At("Level", p).SetCaption(QString::fromUtf8(player.level));
    }
    main.At("Location").SetCaption(QString::fromUtf8("东厅1号桌"));
    main.At("Sysmsg", 0).AddLine(QString::fromUtf8("系统消息：欢迎来到东厅1号桌"));
    main.At("Sysmsg", 1).AddLine(QString::fromUtf8("第1手开始，请下注"));
    main.At("lblCaiChi").SetCaption("350");
    main.At("lblTiaoShu").SetCaption("100");
    main.At("lblMax").SetCaption("500");
    main.At("lblYZcoin").SetCaption("100");
    main.At("Cash_other1").SetCaption("50");
    main.At("Cash_other2").SetCaption(QString::fromUtf8("   端锅"));
    main.At("Cash_other3").SetCaption("200");
}

// A tile at its picture's size in table units, scaled with the table.
void Show(ui::Control& tile, int sprite, ui::TableUnits at, const SeatedTable& t,
          const platform::SpriteStore& store) {
    const auto size = store.Size(sprite);
    // When the store has no size for the sprite, the tile keeps its old sprite and place, although
    // the caller has already made it visible.
    if (!size) return;
    tile.SetStretch(true);
    ui::SetSprite(tile, sprite, store);
    // Only the size is replaced; the position comes from the caller, in table units, and
    // PlaceScaled maps both through the fit.
    at.width = size->width;
    at.height = size->height;
    ui::PlaceScaled(tile, t.fit, at);
}

void LayWall(ui::Window& main, const SeatedTable& t, const platform::SpriteStore& store) {
    for (int i = 0; i < 40; ++i) {
        ui::Control& tile = main.At("back_kst", i);
        tile.SetVisible(true);
        // Controls 0-7 are the dealt hand, two per seat; for example i = 5 gives seat 2's second
        // tile at (478 + 36, 190) with back sprite 402.
        if (i < 8) {
            const int p = i / 2, second = i % 2;
            const Dealt& d = kDealt[p];
            const int sprite = d.sprite >= 0 ? d.sprite : 410 + kMyTiles[second];
            Show(tile, sprite, {d.left + d.stepLeft * second, d.top + d.stepTop * second}, t,
                 store);
            // Each tile is brought to the front in loop order, so a later tile lies over an
            // earlier one where they overlap.
            tile.BringToFront();
            continue;
        }
        // The rest of the wall: two rows of eight stacks of two, the upper tile offset.
        const int stack = (i - 8) / 2, upper = i % 2;
        Show(tile, 400, {360.0 + 38 * (stack % 8), 262.0 + 50 * (stack / 8) - 12 * upper}, t,
             store);
        tile.BringToFront();
    }
}

void OfferStakes(ui::Window& main, const SeatedTable& t) {
    for (int j = 1; j <= 2; ++j) {
        main.At("Operation", j).SetVisible(true);
        main.At("Operation", j).SetEnabled(true);
    }
    ui::Control& clock = main.At("Time_Img");
    ui::PlaceScaled(clock, t.fit, {.left = 790, .top = 430});
    clock.SetVisible(true);
    ui::Control& digits = main.At("Number");
    // The last argument is taken from the clock's placed left and top, so the clock must be placed
    // before the digits.
    ui::PlaceScaled(digits, t.fit, {.left = 48, .top = 5}, {clock.left(), clock.top(), 0, 0});
    digits.SetCaption("12");
    digits.SetVisible(true);
    digits.BringToFront();
    ui::Control& banker = main.At("speak2", 2);
    banker.SetVisible(true);
    banker.BringToFront();
    main.At("OK", 0).SetVisible(false);
}

void PileCoins(ui::Window& main, const SeatedTable& t, const platform::SpriteStore& store,
               int coins) {
    const std::array<int, 20>* frames[] = {&t.sprites.coins5, &t.sprites.coins10,
                                           &t.sprites.coins20, &t.sprites.coins50,
                                           &t.sprites.coins100};
    // A fixed seed with this linear congruential step lays out the same pile on every run and
    // every screen.
    std::uint32_t state = 7;
    const auto next = [&](int bound) {
        state = state * 1103515245u + 12345u;
        // Takes the upper bits of the state, which vary more than the low ones, reduced to 0
        // through bound - 1.
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(bound));
    };
    for (int k = 1; k <= coins; ++k) {
        ui::Control& coin = ui::CreateElement(main, "imgCoin", k);
        // Kinds 0-4 pick a coin table and one of its 20 frames, kind 5 the single coin and kind 6
        // the 500 coin.
        const int kind = next(7);
        const int sprite = kind < 5    ? (*frames[kind])[next(20)]
                           : kind == 5 ? t.sprites.coin1
                                       : t.sprites.coin500;
        ui::SetSprite(coin, sprite, store);
        // next(76) - 38 spans -38 to 37 and next(90) - 45 spans -45 to 44 around the pool's centre
        // at (488, 380).
        ui::PlaceScaled(coin, t.fit, {488.0 + next(76) - 38, 380.0 + next(90) - 45});
        coin.SetVisible(true);
    }
}

}  // namespace

void BuildSeatedTable(SeatedTable& t, platform::ScreenSize screen,
                      const platform::SpriteStore& store, int coins) {
    ui::Window& main = t.scene.main();
    main.SetCaption("kst");
    main.SetVisible(true);
    // The fit must be computed before the design is fitted and the sprite tables are built, since
    // both read it.
    t.fit = ui::ComputeFit(screen);
    ui::CreateTableDesign(main);
    ui::FitWindow(main, t.fit);
    t.sprites = ui::BuildSpriteTables(t.fit.fullSize());
    const ui::LayoutInputs layout{t.fit, t.sprites, store};
    ui::LayOutSeats(main, layout, t.hover);
    ui::LayOutPanels(main, layout, t.hover);
    Seat(main, t, store);
    LayWall(main, t, store);
    OfferStakes(main, t);
    PileCoins(main, t, store, coins);
}

}  // namespace kestra::render
