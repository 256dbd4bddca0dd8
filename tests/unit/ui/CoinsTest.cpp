// Coins: how an amount becomes coins, where flights start and land, the pile's limit, the
// jackpot pile and unloading.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/QtSpriteStore.h"
#include "support/ClientFixture.h"
#include "table/CoinStage.h"
#include "ui/Coins.h"
#include "ui/TableDesign.h"
#include "ui/qt/QtTestApp.h"
#include "ui/qt/SceneViews.h"

namespace kestra::test {
namespace {

using ui::SplitCoins;

constexpr double kInf = std::numeric_limits<double>::infinity();
const std::vector<int> kLargeAmount = {500, 100, 100, 100, 50, 5};

TEST(SplitCoins, AmountsBecomeCoinsLargestFirst) {
    struct Case {
        double amount;
        std::vector<int> coins;
    } cases[] = {
        {0, {100}},
        {0.4, {100}},
        {0.5, {100}},  // rounds to the even 0
        {0.6, {1}},
        {1.5, {1, 1}},
        {2.5, {1, 1}},  // rounds to the even 2
        {4.6, {5}},
        {37, {20, 10, 5, 1, 1}},
        {100, {100}},
        {996, {500, 100, 100, 100, 100, 50, 20, 20, 5, 1}},
        {999, {500, 100, 100, 100, 100, 50, 20, 20, 5, 1, 1, 1, 1}},
        {1000, {500, 500}},
        {1000.5, kLargeAmount},
        {5000, kLargeAmount},
        {kInf, kLargeAmount},
        {-3, {100}},
        {-499.5, {100}},
        {-1e300, {100}},
        {-kInf, {100}},
        {std::nan(""), {100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCoins(c.amount, 201), c.coins) << "amount " << c.amount;
}

TEST(SplitCoins, KeepsAtMostTheListsCapacity) {
    EXPECT_EQ(SplitCoins(999, 3), (std::vector<int>{500, 100, 100}));
    EXPECT_EQ(SplitCoins(999, 101).size(), 13u);
    EXPECT_TRUE(SplitCoins(999, 0).empty());
}

struct Point {
    double left, top;
};
constexpr Point kSeats[] = {{499, 488}, {192, 344}, {499, 208}, {784, 344}};
constexpr Point kPool{488, 336};

class Coins : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        sound.onCall = [this](const QString& call) {
            if (call == QLatin1String("coin")) OnCoinMade();
        };
    }

    ui::CoinStage ctx() { return table::CoinStageOf(client->context(), sound); }
    const ui::SpriteTables& sprites() { return client->context().sprites; }
    const ui::Control* Coin(int k) { return client->scene().main().Find("imgCoin", k); }
    int Sleeps() const { return fake.loop.sleeps(); }

    // Each coin as the sound of its making plays: at its start point, before it flies.
    struct Made {
        double left, top;
        int sprite;
        bool visible;
    };
    void OnCoinMade() {
        const ui::Control* c = Coin(table().coinSprites);
        ASSERT_NE(c, nullptr);
        made.push_back({c->left(), c->top(), c->sprite(), c->visible()});
    }

    // Whether a sprite is one of the pictures of a coin of that value.
    bool ShowsValue(int sprite, int value) {
        const ui::SpriteTables& s = sprites();
        const std::array<int, 20>* frames = value == 5     ? &s.coins5
                                            : value == 10  ? &s.coins10
                                            : value == 20  ? &s.coins20
                                            : value == 50  ? &s.coins50
                                            : value == 100 ? &s.coins100
                                                           : nullptr;
        if (!frames) return sprite == (value == 1 ? s.coin1 : s.coin500);
        return std::find(frames->begin(), frames->end(), sprite) != frames->end();
    }

    // A single coin lands within its scatter and jitter around `at`, give or take its last
    // step (the step it passed the landing point with; flights go at most 0.7 across per unit
    // along, so the cross axis overshoots less than that too).
    void ExpectLandedNear(const ui::Control& coin, Point at, bool vertical, int sleeps) {
        const double lastStep = sleeps - 1;
        const double jitter = 10;
        const double scatterLeft = vertical ? 52.5 : 38, scatterTop = 38;
        EXPECT_LE(std::abs(coin.left() - at.left), scatterLeft + jitter + lastStep);
        EXPECT_LE(std::abs(coin.top() - at.top), scatterTop + jitter + lastStep);
        EXPECT_TRUE(coin.visible());
    }

    // Makes coins imgCoin(1..n) as if earlier flights had left them.
    void LayCoins(int n) {
        for (int k = 1; k <= n; ++k) ui::CreateElement(client->scene().main(), "imgCoin", k);
        table().coinSprites = n;
    }

    std::vector<Made> made;
};

TEST_F(Coins, AStakeFromEachPositionStartsAtItsSeatAndLandsNearThePool) {
    const int positions[] = {0, 1, 2, 3, 7, -1};
    for (int position : positions) {
        const int seat = position >= 0 && position <= 2 ? position : 3;
        for (int flight = 0; flight < 4; ++flight) {
            made.clear();
            const int before = Sleeps();
            ui::AnimateStake(ctx(), position, 100);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0].left, kSeats[seat].left) << "position " << position;
            EXPECT_EQ(made[0].top, kSeats[seat].top) << "position " << position;
            EXPECT_TRUE(made[0].visible);
            const ui::Control* coin = Coin(table().coinSprites);
            ASSERT_NE(coin, nullptr);
            SCOPED_TRACE(testing::Message() << "position " << position << " flight " << flight);
            ExpectLandedNear(*coin, kPool, seat % 2 == 0, Sleeps() - before);
            EXPECT_TRUE(ShowsValue(coin->sprite(), 100));
        }
    }
    EXPECT_EQ(table().coinSprites, 24);
}

TEST_F(Coins, APayoutStartsAtThePoolAndLandsNearTheSeat) {
    const int positions[] = {0, 1, 2, 3, 9};
    for (int position : positions) {
        const int seat = std::min(position, 3);
        for (int flight = 0; flight < 4; ++flight) {
            made.clear();
            const int before = Sleeps();
            ui::AnimatePayout(ctx(), position, 20);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0].left, kPool.left);
            EXPECT_EQ(made[0].top, kPool.top);
            SCOPED_TRACE(testing::Message() << "position " << position << " flight " << flight);
            ExpectLandedNear(*Coin(table().coinSprites), kSeats[seat], seat % 2 == 0,
                             Sleeps() - before);
        }
    }
}

TEST_F(Coins, PositionsOutsideZeroToTwoFlyExactlyAsTheRightSeat) {
    const std::vector<double> draws = {0.1, 0.9, 0.3, 0.7, 0.2, 0.8, 0.4, 0.6, 0.05, 0.95};
    std::vector<std::pair<double, double>> landed;
    for (int position : {3, 7, -2, 300}) {
        ui::UnloadCoins(client->scene().main(), table().coinSprites);
        fake.random.units.assign(draws.begin(), draws.end());
        fake.random.fixedUnit = 0.5;
        ui::AnimateStake(ctx(), position, 30);
        landed.emplace_back(Coin(1)->left(), Coin(1)->top());
        landed.emplace_back(Coin(2)->left(), Coin(2)->top());
    }
    for (std::size_t i = 2; i < landed.size(); ++i) EXPECT_EQ(landed[i], landed[i % 2]);
}

TEST_F(Coins, ASingleCoinGoingUp152UnitsLandsAfter17Steps) {
    // Rnd = 0.5 draws no offset (the coin aims at the pool's centre), a jitter of -7 and
    // frame 10.
    fake.random.fixedUnit = 0.5;
    const std::int64_t start = fake.loop.NowMs();
    ui::AnimateStake(ctx(), 0, 100);
    // 17 moves of 1, 2, ..., 17 units (153 in all), then the step that settles it.
    EXPECT_EQ(fake.loop.sleeps(), 18);
    EXPECT_EQ(fake.loop.NowMs() - start, 180);
    const ui::Control& coin = *Coin(1);
    EXPECT_DOUBLE_EQ(coin.top(), 488 - 153 - 7);
    // Straight towards the pool: 11 units left over 152 up, overshot by one.
    EXPECT_NEAR(coin.left(), 499 - 11.0 * 153 / 152 - 7, 1e-9);
    EXPECT_EQ(coin.sprite(), sprites().coins100[10]);
}

TEST_F(Coins, CoinsShowTheirValueWhenMadeOnlyInTheFlightsThatSaySoAndSpinReversed) {
    const std::vector<int> list = SplitCoins(999, 201);
    ui::AnimateStake(ctx(), 1, 999);  // from the left seat: a picture at creation
    ASSERT_EQ(made.size(), list.size());
    for (std::size_t j = 0; j < list.size(); ++j) {
        const int frame0 = list[j] == 1     ? sprites().coin1
                           : list[j] == 500 ? sprites().coin500
                           : list[j] == 100 ? sprites().coins100[0]
                           : list[j] == 50  ? sprites().coins50[0]
                           : list[j] == 20  ? sprites().coins20[0]
                                            : sprites().coins5[0];
        EXPECT_EQ(made[j].sprite, frame0) << "coin " << j + 1;
    }
    // In flight coin k carries the list's entry last - k: the oldest coin the last value.
    const int n = static_cast<int>(list.size());
    for (int k = 1; k <= n; ++k)
        EXPECT_TRUE(ShowsValue(Coin(k)->sprite(), list[n - k])) << "coin " << k;

    made.clear();
    ui::AnimateStake(ctx(), 0, 50);   // from the bottom seat: no picture until it moves
    ui::AnimatePayout(ctx(), 3, 50);  // to the right seat: a picture at creation
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].sprite, -1);
    EXPECT_EQ(made[1].sprite, sprites().coins50[0]);
}

TEST_F(Coins, EachCoinPlaysTheCoinSoundOnce) {
    ui::AnimateStake(ctx(), 2, 999);
    EXPECT_EQ(made.size(), 13u);
    ui::AnimatePayout(ctx(), 1, 0);
    EXPECT_EQ(made.size(), 14u);
    ui::AnimateJackpot(ctx(), 999);
    EXPECT_EQ(made.size(), 14u);  // laying the pile is silent
}

TEST_F(Coins, AFlightBlocksAndEveryStepWaitsTenMilliseconds) {
    bool ran = false;
    fake.loop.Post(0, [&] { ran = true; });
    ui::AnimateStake(ctx(), 3, 999);
    EXPECT_FALSE(ran);  // nothing else ran meanwhile
    EXPECT_GT(fake.loop.sleeps(), 13);
    EXPECT_EQ(fake.loop.sleptMs(), 10 * fake.loop.sleeps());
    fake.loop.Advance(0);
    EXPECT_TRUE(ran);
}

TEST_F(Coins, AMissingPictureLeavesTheCoinAsItWasAndTheFlightEnds) {
    for (int id : sprites().coins100) fake.sprites.missing.insert(id);
    ui::AnimateStake(ctx(), 0, 100);
    ASSERT_NE(Coin(1), nullptr);
    EXPECT_EQ(Coin(1)->sprite(), -1);
    EXPECT_LT(Coin(1)->top(), 400);
}

TEST_F(Coins, ThePileKeepsAtMostAHundredCoinsPlusOneFlight) {
    LayCoins(95);
    ui::AnimateStake(ctx(), 0, 996);  // ten coins
    EXPECT_EQ(table().coinSprites, 105);
    EXPECT_EQ(table().overflowBatch, 10);
    for (int k = 1; k <= 105; ++k) EXPECT_NE(Coin(k), nullptr) << "coin " << k;

    made.clear();
    ui::AnimatePayout(ctx(), 2, 100);  // first removes 101..105, then adds one coin
    EXPECT_EQ(table().coinSprites, 101);
    EXPECT_EQ(table().overflowBatch, 1);
    ASSERT_NE(Coin(101), nullptr);
    for (int k = 102; k <= 105; ++k) EXPECT_EQ(Coin(k), nullptr) << "coin " << k;
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].left, kPool.left);  // coin 101 is the new one, made at the pool
    EXPECT_EQ(made[0].top, kPool.top);
}

TEST_F(Coins, BelowTheLimitThePileOnlyGrows) {
    LayCoins(90);
    ui::AnimateStake(ctx(), 1, 10);
    EXPECT_EQ(table().coinSprites, 91);
    EXPECT_EQ(table().overflowBatch, 0);
    ui::AnimateStake(ctx(), 1, 996);
    EXPECT_EQ(table().coinSprites, 101);  // 91 + 10 went above 100: nothing removed yet
    EXPECT_EQ(table().overflowBatch, 10);
}

TEST_F(Coins, TheJackpotLaysAFreshPileAroundThePool) {
    ui::AnimateStake(ctx(), 0, 999);
    ASSERT_EQ(table().coinSprites, 13);
    const int sleeps = fake.loop.sleeps();
    ui::AnimateJackpot(ctx(), 37);
    EXPECT_EQ(fake.loop.sleeps(), sleeps);  // no motion, no waiting
    const std::vector<int> list = {20, 10, 5, 1, 1};
    EXPECT_EQ(table().coinSprites, 5);
    for (int k = 6; k <= 13; ++k) EXPECT_EQ(Coin(k), nullptr) << "coin " << k;
    for (int k = 1; k <= 5; ++k) {
        const ui::Control& coin = *Coin(k);
        EXPECT_TRUE(coin.visible());
        EXPECT_LE(std::abs(coin.top() - kPool.top), 75) << "coin " << k;
        // 37.5 rounds to the even 38.
        EXPECT_LE(std::abs(coin.left() - kPool.left), 38) << "coin " << k;
        const int frame0 = list[k - 1] == 20   ? sprites().coins20[0]
                           : list[k - 1] == 10 ? sprites().coins10[0]
                           : list[k - 1] == 5  ? sprites().coins5[0]
                                               : sprites().coin1;
        EXPECT_EQ(coin.sprite(), frame0) << "coin " << k;
    }
}

TEST_F(Coins, TheJackpotPilesEdgesAreSeventyFiveAndThirtyEightUnitsOut) {
    struct Case {
        double rnd;
        double top, left;
    } cases[] = {{0.0, 336 - 75, 488 - 38}, {0.9999, 336 + 75, 488 + 38}, {0.5, 336, 488}};
    for (const auto& c : cases) {
        fake.random.fixedUnit = c.rnd;
        ui::AnimateJackpot(ctx(), 100);
        ASSERT_EQ(table().coinSprites, 1);
        EXPECT_EQ(Coin(1)->top(), c.top) << "rnd " << c.rnd;
        EXPECT_EQ(Coin(1)->left(), c.left) << "rnd " << c.rnd;
    }
}

TEST_F(Coins, UnloadingRemovesEveryCoinButTheTemplate) {
    ui::AnimatePayout(ctx(), 0, 999);
    ui::AnimateJackpot(ctx(), 50);
    ui::AnimateStake(ctx(), 2, 37);
    ASSERT_EQ(table().coinSprites, 6);
    table().overflowBatch = 4;
    ui::UnloadCoins(client->scene().main(), table().coinSprites);
    EXPECT_EQ(table().coinSprites, 0);
    EXPECT_EQ(table().overflowBatch, 4);  // never cleared
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(Coin(k), nullptr) << "coin " << k;
    EXPECT_NE(Coin(0), nullptr);
    ui::UnloadCoins(client->scene().main(), table().coinSprites);  // nothing left: nothing happens
    EXPECT_EQ(table().coinSprites, 0);
}

TEST_F(Coins, RemovingAControlMarksTheSceneChanged) {
    ui::Window& main = client->scene().main();
    LayCoins(2);
    client->scene().ClearChanged();
    EXPECT_TRUE(main.Remove("imgCoin", 2));
    EXPECT_TRUE(client->scene().changed());
    EXPECT_EQ(main.Find("imgCoin", 2), nullptr);
    client->scene().ClearChanged();
    EXPECT_FALSE(main.Remove("imgCoin", 2));
    EXPECT_FALSE(client->scene().changed());
}

// On the reduced table every point is scaled; a flight's scatter is scaled twice, the
// jackpot's once.
class ReducedCoins : public Coins {
protected:
    void SetUp() override {
        fake.screen.size = {800, 600};
        Coins::SetUp();
        ASSERT_EQ(client->fit().scale, 0.78125);
    }
};

TEST_F(ReducedCoins, FlightsStartAtScaledSeatsAndScatterByTheSquareOfTheScale) {
    // Left offset 34 (wide), top offset 25, jitter -5, the last frame: 1.5 x 25 x S rounds to
    // 29, scaled again and added to the pool's 262.5: landing top 285. From 381.25 that is
    // 96.25, passed after 16 steps of S (136 x S = 106.25) at 275, then jittered by -5 x S.
    fake.random.fixedUnit = 0.9999;
    const double s = 0.78125;
    ui::AnimateStake(ctx(), 0, 100);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].left, 499 * s);
    EXPECT_EQ(made[0].top, 488 * s);
    EXPECT_EQ(fake.loop.sleeps(), 17);
    EXPECT_DOUBLE_EQ(Coin(1)->top(), 488 * s - 136 * s - 5 * s);
    EXPECT_EQ(Coin(1)->sprite(), sprites().coins100[19]);
    EXPECT_EQ(sprites().coins100[19], 781 + 19);  // the reduced set
}

TEST_F(ReducedCoins, TheJackpotPileIsScaledOnce) {
    fake.random.fixedUnit = 0.0;
    ui::AnimateJackpot(ctx(), 100);
    // -50 x 1.5 x S = -58.59 rounds to -59; -25 x 1.5 x S = -29.30 rounds to -29.
    EXPECT_DOUBLE_EQ(Coin(1)->top(), 336 * 0.78125 - 59);
    EXPECT_DOUBLE_EQ(Coin(1)->left(), 488 * 0.78125 - 29);
}

// The Qt view paints and hit-tests the table while coins come and go: it keeps no pointer to
// a control between paints.
class CoinsOnScreen : public Coins {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
};

TEST_F(CoinsOnScreen, TheViewCopesWithCoinsBeingUnloaded) {
    ui::qt::SpriteCache cache{&platform::qt::QtSpriteStore::Path};
    ui::qt::SceneViews views(client->scene(), cache);
    views.SyncNow();
    ui::AnimateJackpot(ctx(), 999);
    views.SyncNow();
    ui::qt::WindowView* view = views.ViewOf("MainForm");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->grab().isNull());
    ui::UnloadCoins(client->scene().main(), table().coinSprites);
    views.SyncNow();
    EXPECT_FALSE(view->grab().isNull());
    const ui::Control* at = ui::qt::ControlAt(client->scene().main(), QPointF(488, 336));
    ASSERT_NE(at, nullptr);
    EXPECT_NE(at->name(), "imgCoin");
}

}  // namespace
}  // namespace kestra::test
