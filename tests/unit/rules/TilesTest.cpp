// The tiles: hand names, the wall, the deal and its timing, the show-down faces and the player
// turning his own two tiles over by clicking them.

#include "rules/Tiles.h"

#include <vector>

#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

// The table scale the 800 by 600 screen gives; TilesReduced checks it in SetUp before any test
// runs.
constexpr double kReduced = 0.78125;

// ---- Hand names --------------------------------------------------------------------------------

struct LabelCase {
    int first, second;
    const char* label;
};

// Equal tiles are named as a pair, and 2 with 8 in either order as the special hand. Any other two
// give the last digit of their sum: 9 and 8 make 17, so 7 points, and 1 and 9 make 10, so 0
// points.
const LabelCase kLabels[] = {
    {0, 0, "一对白板"},                                   // two white boards
    {9, 9, "一对9"},    {2, 2, "一对2"},                  // a pair of twos, not the 2-8 hand
    {5, 5, "一对5"},                                      // a pair, not a zero-point hand
    {8, 2, "Kestra"},   {2, 8, "Kestra"}, {0, 7, "7点"},  // the white board counts 0
    {7, 0, "7点"},      {3, 7, "0点"},    {1, 9, "0点"}, {1, 4, "5点"},
    {9, 8, "7点"},      {0, 2, "2点"},    {8, 0, "8点"},
};

TEST(TilesHandLabel, NamesEveryKindOfHand) {
    for (const LabelCase& c : kLabels) {
        EXPECT_EQ(rules::HandLabel(c.first, c.second), QString::fromUtf8(c.label))
            << c.first << " and " << c.second;
    }
}

// ---- The table ---------------------------------------------------------------------------------

// A tile's expected place in table units; the table's scale applies to all four.
struct TileSpot {
    // Index into the back_kst controls; the four sizes are in table units before scaling.
    int index;
    double left, top, width, height;
    int sprite;
};

class Tiles : public ClientFixture {
protected:
    void SetUp() override { LogIn(); }

    table::Context& ctx() { return client->context(); }
    ui::Control& Tile(int index) { return Main("back_kst", index); }
    double Scale() const { return client->fit().scale; }

    // Checks one tile against its spot, multiplying all four sizes by the current table scale, and
    // requires it to be visible and stretched to that size.
    void ExpectTile(const TileSpot& s) {
        SCOPED_TRACE(::testing::Message() << "back_kst[" << s.index << "]");
        const ui::Control& t = Tile(s.index);
        EXPECT_DOUBLE_EQ(t.left(), s.left * Scale());
        EXPECT_DOUBLE_EQ(t.top(), s.top * Scale());
        EXPECT_DOUBLE_EQ(t.width(), s.width * Scale());
        EXPECT_DOUBLE_EQ(t.height(), s.height * Scale());
        EXPECT_EQ(t.sprite(), s.sprite);
        EXPECT_TRUE(t.visible());
        EXPECT_TRUE(t.stretch());
    }

    // The final places of a dealt group, from its base index: the bottom pair at 500, the left
    // one lying sideways at 90, the top pair at 500, the right one sideways at 870.
    std::vector<TileSpot> Dealt(int base) {
        // Group g owns indices 8g to 8g + 7. In each pair the first index lies 20 or 22 units
        // lower than the second. The sideways pairs on the left and right use sprites 401 and 403,
        // the upright ones 400.
        return {
            {base + 0, 500, 560, 40, 52, 400}, {base + 1, 500, 540, 40, 52, 400},
            {base + 2, 90, 360, 52, 40, 401},  {base + 3, 90, 338, 52, 40, 401},
            {base + 4, 500, 185, 40, 52, 400}, {base + 5, 500, 165, 40, 52, 400},
            {base + 6, 870, 360, 52, 40, 403}, {base + 7, 870, 338, 52, 40, 403},
        };
    }

    // My tiles as the show-down leaves them for hand 3 (group 2): 2 and 8 at indices 16, 17.
    void GiveMyTiles(std::uint8_t mySeat, int bankerSeat) {
        // My tiles are codes 2 and 8 at wall indices 16 and 17, marked as dealt. kRefused fills
        // the same three parts to break one condition at a time.
        table().SetMySeat(mySeat);
        table().bankerSeat = bankerSeat;
        table().myTiles = {{2, 8}, {16, 17}, true};
    }
    void ClickTile(int index) {
        Call([&] { client->Click("MainForm", "back_kst", index); });
    }
};

TEST_F(Tiles, WallIsTwoRowsOfStacksFaceDown) {
    rules::BuildWall(ctx());
    // Stacks are 38 units apart from x = 300, so index 19 is in stack 9 at 300 + 9 × 38 = 642.
    // Indices 20 to 39 form a second row 35 units lower, and the odd index of each stack sits 15
    // units above the even one.
    for (const TileSpot& s : std::vector<TileSpot>{{0, 300, 255, 40, 52, 400},
                                                   {1, 300, 240, 40, 52, 400},
                                                   {2, 338, 255, 40, 52, 400},
                                                   {19, 642, 240, 40, 52, 400},
                                                   {20, 300, 290, 40, 52, 400},
                                                   {21, 300, 275, 40, 52, 400},
                                                   {39, 642, 275, 40, 52, 400}})
        ExpectTile(s);
    // Brought to the front in index order: the upper tile of a stack covers the lower one.
    for (int i = 1; i < 40; ++i) EXPECT_GT(Tile(i).z(), Tile(i - 1).z()) << i;
}

TEST_F(Tiles, OpeningOfAShuffleStandsMyFirstPairUpAfterAPause) {
    rules::BuildWall(ctx());
    bool eventRan = false;
    // Posted to run 1000 ms in, inside the 2000 ms pause, to show that the pause lets other events
    // run.
    fake.loop.Post(1000, [&] { eventRan = true; });
    const auto start = fake.loop.NowMs();

    rules::OpenShuffle(ctx(), 0);

    EXPECT_EQ(fake.loop.NowMs() - start, 2000);
    EXPECT_TRUE(eventRan);  // the pause keeps the window's events running
    // The first pair of group 0 stands up side by side with sprite 402. The rest of group 0 is
    // hidden, and tile 8, the first of group 1, is still shown.
    ExpectTile({0, 480, 500, 40, 52, 402});
    ExpectTile({1, 518, 500, 40, 52, 402});
    for (int i = 2; i < 8; ++i) EXPECT_FALSE(Tile(i).visible()) << i;
    EXPECT_TRUE(Tile(8).visible());
}

TEST_F(Tiles, DealSendsEachPairToItsPosition) {
    // Groups 0 and 4 are the first and last of the five; the wall is rebuilt before each deal so
    // the checks start from the same layout.
    for (int group : {0, 4}) {
        SCOPED_TRACE(::testing::Message() << "group " << group);
        rules::BuildWall(ctx());
        Call([&] { rules::DealHand(ctx(), group); });
        for (const TileSpot& s : Dealt(8 * group)) ExpectTile(s);
    }
}

TEST_F(Tiles, DealOfTheLastGroupLeavesTheRestOfTheWall) {
    rules::BuildWall(ctx());
    for (const char* label : {"Cash_other1", "Cash_other2", "Cash_other3"})
        Main(label).SetCaption("25");

    rules::DealHand(ctx(), 4);

    // Index 30 is in the second row, stack (30 - 20) / 2 = 5, so x = 300 + 5 × 38 = 490.
    ExpectTile({30, 490, 290, 40, 52, 400});  // group 3 stays in the wall
    ExpectTile({31, 490, 275, 40, 52, 400});
    // After the last deal the other players' cash labels read 0, whatever they showed.
    for (const char* label : {"Cash_other1", "Cash_other2", "Cash_other3"})
        EXPECT_EQ(Main(label).caption(), "0") << label;
}

TEST_F(Tiles, DealBlocksForSixFramesAPairFiftyMillisecondsApart) {
    rules::BuildWall(ctx());
    bool eventRan = false;
    // Due 10 ms in, long before the deal ends, yet it must wait until the deal returns.
    fake.loop.Post(10, [&] { eventRan = true; });
    const auto start = fake.loop.NowMs();
    const int sleepsBefore = fake.loop.sleeps();
    const auto sleptBefore = fake.loop.sleptMs();

    rules::DealHand(ctx(), 1);

    // 24 sleeps of 50 ms each make the 1200 ms: four pairs, six frames per pair.
    EXPECT_EQ(fake.loop.NowMs() - start, 1200);
    EXPECT_EQ(fake.loop.sleeps() - sleepsBefore, 24);  // four pairs of six frames
    EXPECT_EQ(fake.loop.sleptMs() - sleptBefore, 1200);
    EXPECT_FALSE(eventRan);  // nothing else runs during a deal
    // Advancing by zero runs the event that fell due during the blocking deal.
    fake.loop.Advance(0);
    EXPECT_TRUE(eventRan);
}

TEST_F(Tiles, GroupsOutsideTheWallAreNotDealt) {
    rules::BuildWall(ctx());
    const auto start = fake.loop.NowMs();
    // -1 and 5 lie outside groups 0 to 4, which fill the 40 wall tiles. No call may pass time,
    // create tiles or show a label.
    for (int group : {-1, 5}) {
        rules::OpenShuffle(ctx(), group);
        rules::DealHand(ctx(), group);
        rules::PlaceShowdownTiles(ctx(), 0, group);
        rules::TurnTilesOver(ctx(), 0, group, 1, 2);
    }
    EXPECT_EQ(fake.loop.NowMs(), start);
    // 40 and -8 would be the first indices of groups 5 and -1.
    EXPECT_EQ(client->scene().main().Find("back_kst", 40), nullptr);
    EXPECT_EQ(client->scene().main().Find("back_kst", -8), nullptr);
    EXPECT_FALSE(Main("result", 0).visible());
}

// Each position's two tiles at the show-down of group g, and their face sprites for codes 3, 6.
struct ShowdownCase {
    int position;
    TileSpot first, second;  // indices relative to the group's base
};

// Face sprites follow 400 + 10 × (position + 1) + code: position 1, code 6 gives 426. The first
// index of each pair is the base of the group's indices, and group 3's base is 24.
const ShowdownCase kShowdowns[] = {
    {0, {0, 480, 560, 40, 52, 413}, {1, 520, 560, 40, 52, 416}},
    {1, {2, 130, 335, 52, 40, 423}, {3, 124, 355, 52, 40, 426}},
    {2, {4, 480, 170, 40, 52, 433}, {5, 520, 170, 40, 52, 436}},
    {3, {6, 850, 335, 52, 40, 443}, {7, 856, 355, 52, 40, 446}},
};

TEST_F(Tiles, ShowdownPlacesAndTurnsOverEachPosition) {
    rules::BuildWall(ctx());
    rules::DealHand(ctx(), 3);
    for (const ShowdownCase& c : kShowdowns) {
        SCOPED_TRACE(::testing::Message() << "position " << c.position);
        rules::PlaceShowdownTiles(ctx(), c.position, 3);
        // Placing alone leaves the faces down.
        EXPECT_EQ(Tile(24 + c.first.index).sprite(), c.position % 2 ? 400 + c.position : 400);

        // Codes 3 and 6 add up to 9, hence the 9-point label.
        rules::TurnTilesOver(ctx(), c.position, 3, 3, 6);

        TileSpot first = c.first, second = c.second;
        first.index += 24;
        second.index += 24;
        ExpectTile(first);
        ExpectTile(second);
        const ui::Control& label = Main("result", c.position);
        EXPECT_EQ(label.caption(), "9点");
        EXPECT_TRUE(label.visible());
        // The second tile is raised above the first and the label above both, so the label is
        // never covered.
        EXPECT_GT(Tile(second.index).z(), Tile(first.index).z());
        EXPECT_GT(label.z(), Tile(second.index).z());
    }
}

TEST_F(Tiles, FaceThatCannotBeLoadedKeepsThePreviousPicture) {
    rules::BuildWall(ctx());
    // 429 is position 1's face for code 9. Without a deal, tile 2 keeps the wall's 400 rather than
    // the 401 a deal would give. Tile 3 still turns to 421, and 9 + 1 = 10 gives 0 points.
    fake.sprites.missing.insert(429);
    rules::PlaceShowdownTiles(ctx(), 1, 0);
    rules::TurnTilesOver(ctx(), 1, 0, 9, 1);
    EXPECT_EQ(Tile(2).sprite(), 400);
    EXPECT_TRUE(Tile(2).visible());
    EXPECT_EQ(Tile(3).sprite(), 421);
    EXPECT_EQ(Main("result", 1).caption(), "0点");
    EXPECT_TRUE(Main("result", 1).visible());
}

TEST_F(Tiles, ClickOnEitherOfMyTilesTurnsThemOver) {
    const auto written = fake.socket.written.size();
    // Either tile of the pair must turn both over; the wall is rebuilt and the label hidden before
    // each click so every pass starts face down.
    for (int clicked : {16, 17}) {
        SCOPED_TRACE(clicked);
        rules::BuildWall(ctx());
        Main("result", 0).SetVisible(false);
        GiveMyTiles(2, 1);
        ClickTile(clicked);
        // 412 and 418 are the position 0 faces for codes 2 and 8, whose hand name is the special
        // hand.
        EXPECT_EQ(Tile(16).sprite(), 412);
        EXPECT_EQ(Tile(17).sprite(), 418);
        EXPECT_TRUE(Tile(16).visible());
        EXPECT_TRUE(Tile(17).stretch());
        EXPECT_GT(Tile(17).z(), Tile(16).z());
        EXPECT_EQ(Main("result", 0).caption(), "Kestra");
        EXPECT_TRUE(Main("result", 0).visible());
        EXPECT_GT(Main("result", 0).z(), Tile(17).z());
    }
    EXPECT_EQ(fake.socket.written.size(), written);  // nothing is sent to the server
}

struct RefusedClick {
    const char* what;
    std::uint8_t mySeat;
    int bankerSeat;
    bool dealt;
    std::array<std::int16_t, 2> wallIndex;
    int clicked;
};

// Each row breaks one condition of the click: the banker's own seat, an undealt hand, an index
// outside the pair, another group's tile, and indices beyond the 40 wall tiles.
const RefusedClick kRefused[] = {
    {"the banker clicks his own tiles", 4, 4, true, {16, 17}, 16},
    {"tiles not dealt yet", 2, 1, false, {16, 17}, 16},
    {"another wall image", 2, 1, true, {16, 17}, 18},
    {"the tile of another hand", 2, 1, true, {16, 17}, 8},
    {"indices past the wall", 2, 1, true, {48, 49}, 48},
};

TEST_F(Tiles, ClickDoesNothingUnlessItIsMyDealtHand) {
    rules::BuildWall(ctx());
    for (const RefusedClick& c : kRefused) {
        SCOPED_TRACE(c.what);
        table().SetMySeat(c.mySeat);
        table().bankerSeat = c.bankerSeat;
        table().myTiles = {{2, 8}, c.wallIndex, c.dealt};
        // clicked % 40 maps 48 to tile 8, so the click's effect on the z order can still be
        // checked on an existing control.
        const int z = Tile(c.clicked % 40).z();
        ClickTile(c.clicked);
        EXPECT_EQ(Tile(16).sprite(), 400);
        EXPECT_EQ(Tile(17).sprite(), 400);
        EXPECT_EQ(Tile(c.clicked % 40).z(), z);
        EXPECT_FALSE(Main("result", 0).visible());
    }
    // Clicking index 48 must not have created a tile there.
    EXPECT_EQ(client->scene().main().Find("back_kst", 48), nullptr);
}

// ---- The reduced table -------------------------------------------------------------------------

class TilesReduced : public Tiles {
protected:
    void SetUp() override {
        // The screen size is set before logging in, so the login fits the table to 800 by 600.
        fake.screen.size = {800, 600};
        LogIn();
        ASSERT_DOUBLE_EQ(Scale(), kReduced);
    }
};

TEST_F(TilesReduced, WallDealAndShowdownUseTheTableScale) {
    rules::BuildWall(ctx());
    // The expected spots are the same table units as on the full table; only the scale in
    // ExpectTile differs.
    ExpectTile({19, 642, 240, 40, 52, 400});
    rules::DealHand(ctx(), 2);
    for (const TileSpot& s : Dealt(16)) ExpectTile(s);
    rules::PlaceShowdownTiles(ctx(), 2, 2);
    // Codes 0 and 0 turn both tiles to 430, and the label shows the pair name.
    rules::TurnTilesOver(ctx(), 2, 2, 0, 0);
    ExpectTile({20, 480, 170, 40, 52, 430});
    ExpectTile({21, 520, 170, 40, 52, 430});
    EXPECT_EQ(Main("result", 2).caption(), "一对白板");
}

}  // namespace
}  // namespace kestra::test
