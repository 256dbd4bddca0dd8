#include "ui/Coins.h"

#include <algorithm>
#include <cmath>

#include "ui/SetSprite.h"
#include "ui/TableDesign.h"

namespace kestra::ui {

namespace {

// Table points in table units (scaled when used): the four seats by screen position and the
// pool in the middle of the table.
struct Point {
    double left, top;
};
constexpr Point kSeats[] = {{499, 488}, {192, 344}, {499, 208}, {784, 344}};
constexpr Point kPool{488, 336};

// A random whole number Int(Rnd x width - shift): {70, 35} draws -35..34, {51, 25} -25..25,
// {6, 10} -10..-5 and {11, 5} -5..5.
struct Draw {
    double width, shift;
};
constexpr Draw kWideOffset{70, 35};
constexpr Draw kNarrowOffset{51, 25};
constexpr Draw kLiftJitter{6, 10};
constexpr Draw kEvenJitter{11, 5};
// The fresh pile around the pool: rows -50..50 and columns -25..25 of 1.5 units.
constexpr Draw kPileRows{101, 50};
constexpr Draw kPileColumns{51, 25};
constexpr double kSpread = 1.5;  // offsets are drawn in steps of 1.5 units

constexpr int kFrames = 20;
constexpr int kPileLimit = 100;
constexpr int kFlightCapacity = 201;
constexpr int kPileCapacity = 101;
constexpr double kStepSeconds = 0.01;
constexpr double kAmountShownAbove = 1000;  // larger amounts all show as this one
constexpr double kLargeAmountShown = 855;
constexpr int kDenominations[] = {500, 100, 50, 20, 10, 5};
constexpr int kEmptyAmountCoin = 100;
const QString kCoin = QStringLiteral("imgCoin");

// Near: nearest whole number, halves to the even one (the default rounding mode). Int: floor.
double Near(double x) {
    return std::nearbyint(x);
}
double Int(double x) {
    return std::floor(x);
}

double Rnd(const CoinStage& st) {
    return st.random.Unit();
}
double Drawn(const CoinStage& st, Draw d) {
    return Int(Rnd(st) * d.width - d.shift);
}

// One kind of flight: where the coins start and where they land, how far they scatter, the
// axis they travel along and which way, how they settle, and whether they show a picture as
// soon as they are made.
struct FlightPlan {
    Point start, target;
    Draw offsetLeft, offsetTop;
    bool vertical;
    int direction;  // +1 down or right, -1 up or left
    Draw jitter;
    bool frameAtCreation;
};

int SeatOf(int position) {
    return position >= 0 && position <= 2 ? position : 3;
}

FlightPlan StakePlan(int position) {
    const int seat = SeatOf(position);
    const Point from = kSeats[seat];
    switch (seat) {
        case 0:
            return {from, kPool, kWideOffset, kNarrowOffset, true, -1, kLiftJitter, false};
        case 1:
            return {from, kPool, kNarrowOffset, kNarrowOffset, false, +1, kEvenJitter, true};
        case 2:
            return {from, kPool, kWideOffset, kNarrowOffset, true, +1, kEvenJitter, false};
        default:
            return {from, kPool, kNarrowOffset, kNarrowOffset, false, -1, kEvenJitter, false};
    }
}

FlightPlan PayoutPlan(int position) {
    const int seat = SeatOf(position);
    const Point to = kSeats[seat];
    switch (seat) {
        case 0:
            return {kPool, to, kWideOffset, kNarrowOffset, true, +1, kEvenJitter, false};
        case 1:
            return {kPool, to, kNarrowOffset, kNarrowOffset, false, -1, kEvenJitter, false};
        case 2:
            return {kPool, to, kWideOffset, kNarrowOffset, true, -1, kLiftJitter, false};
        default:
            return {kPool, to, kNarrowOffset, kNarrowOffset, false, +1, kEvenJitter, true};
    }
}

// The picture of a coin of the given value at rotation frame f; 1 and 500 have one frame.
int CoinSpriteId(const SpriteTables& sprites, int value, int frame) {
    const auto f = static_cast<std::size_t>(std::clamp(frame, 0, kFrames - 1));
    switch (value) {
        case 1:
            return sprites.coin1;
        case 5:
            return sprites.coins5[f];
        case 10:
            return sprites.coins10[f];
        case 20:
            return sprites.coins20[f];
        case 50:
            return sprites.coins50[f];
        case 100:
            return sprites.coins100[f];
        default:
            return sprites.coin500;
    }
}

void ShowFrame(const CoinStage& st, Control& coin, int value, int frame) {
    SetSprite(coin, CoinSpriteId(st.sprites, value, frame), st.store);
}
void ShowRandomFrame(const CoinStage& st, Control& coin, int value) {
    ShowFrame(st, coin, value, static_cast<int>(Int(Rnd(st) * kFrames)));
}

// The next coin element, a copy of the template imgCoin(0): hidden and without a picture.
Control& CreateCoin(const CoinStage& st) {
    const int k = ++st.coinSprites;
    return CreateElement(st.main, kCoin, k);
}

void RemoveCoinsAbove(Window& main, int& coinSprites, int keep) {
    for (int k = coinSprites; k > keep; --k) main.Remove(kCoin, k);
    coinSprites = std::min(coinSprites, std::max(keep, 0));
}

// Once a flight has taken the pile above 100 coins, the next flight first removes the coins
// above 100, so the table holds at most 100 coins plus one flight.
void LimitPile(const CoinStage& st, int n) {
    if (st.overflowBatch > 0 && st.coinSprites > kPileLimit)
        RemoveCoinsAbove(st.main, st.coinSprites, kPileLimit);
    if (st.coinSprites + n > kPileLimit) st.overflowBatch = n;
}

// A coin in flight: its element, its value while flying, where it lands, and whether it has
// landed.
struct FlyingCoin {
    Control* element;
    int value;
    Point landing;
    bool landed = false;
};

// Makes the batch's coins at the start point, each with its landing point and its sound.
std::vector<FlyingCoin> LaunchCoins(const CoinStage& st, const FlightPlan& plan,
                                    const std::vector<int>& coins) {
    const double s = st.scale;
    std::vector<FlyingCoin> batch;
    batch.reserve(coins.size());
    for (int value : coins) {
        Control& coin = CreateCoin(st);
        if (plan.frameAtCreation) ShowFrame(st, coin, value, 0);
        coin.Move(plan.start.left * s, plan.start.top * s);
        coin.SetVisible(true);
        coin.BringToFront();
        // The offsets are scaled here and again with the target: the reduced table scatters
        // by the square of its scale.
        const double ox = Near(Drawn(st, plan.offsetLeft) * kSpread * s);
        const double oy = Near(Drawn(st, plan.offsetTop) * kSpread * s);
        batch.push_back(
            {&coin,
             value,
             {Near(ox * s + plan.target.left * s), Near(oy * s + plan.target.top * s)}});
        st.sound.PlayCoin();
    }
    // In flight the batch's newest coin carries the first value, the oldest the last.
    for (std::size_t b = 0; b < batch.size(); ++b) batch[b].value = coins[coins.size() - 1 - b];
    return batch;
}

// One step of one coin: it moves towards its landing point, or settles there with a jitter,
// then waits and turns to a random frame. `slope` is shared by the whole flight.
void StepCoin(const CoinStage& st, const FlightPlan& plan, FlyingCoin& coin, int step,
              double& slope) {
    const double s = st.scale;
    Control& c = *coin.element;
    const double p = plan.vertical ? c.top() : c.left();
    const double q = plan.vertical ? c.left() : c.top();
    const double pTarget = plan.vertical ? coin.landing.top : coin.landing.left;
    const double qTarget = plan.vertical ? coin.landing.left : coin.landing.top;
    if (pTarget != p) slope = (qTarget - q) / std::abs(pTarget - p);
    const bool before = plan.direction > 0 ? p < pTarget : p > pTarget;
    if (before) {
        const double np = p + plan.direction * step * s;
        const double nq = q + step * slope * s;
        c.Move(plan.vertical ? nq : np, plan.vertical ? np : nq);
    } else if (!coin.landed) {
        const double d = Drawn(st, plan.jitter) * s;
        c.Move(c.left() + d, c.top() + d);
        coin.landed = true;
        ShowRandomFrame(st, c, coin.value);
    }
    st.loop.Sleep(static_cast<int>(std::lround(kStepSeconds * 1000)));
    ShowRandomFrame(st, c, coin.value);
}

// Sweeps the batch from the newest coin to the oldest, again and again, one step per coin;
// the step grows with every coin step, so the coins speed up. Ends when all have landed.
void FlyBatch(const CoinStage& st, const FlightPlan& plan, std::vector<FlyingCoin>& batch) {
    double slope = 0;
    int step = 1;
    std::size_t landed = 0;
    while (true) {
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            const bool wasLanded = it->landed;
            StepCoin(st, plan, *it, step, slope);
            ++step;
            if (it->landed && !wasLanded) ++landed;
            if (landed == batch.size()) return;
        }
    }
}

void Fly(const CoinStage& st, const FlightPlan& plan, double amount) {
    const std::vector<int> coins = SplitCoins(amount, kFlightCapacity);
    if (coins.empty()) return;
    LimitPile(st, static_cast<int>(coins.size()));
    std::vector<FlyingCoin> batch = LaunchCoins(st, plan, coins);
    FlyBatch(st, plan, batch);
}

}  // namespace

std::vector<int> SplitCoins(double amount, int capacity) {
    std::vector<int> coins;
    if (capacity <= 0) return coins;
    // A negative amount (or none at all) never makes a positive count: it shows as the empty
    // amount below. Skipping it also keeps huge negative values away from integer conversion.
    if (!(amount >= 0)) return {kEmptyAmountCoin};
    if (amount > kAmountShownAbove) amount = kLargeAmountShown;
    const auto add = [&](int value, double count) {
        for (int i = 0; i < count && static_cast<int>(coins.size()) < capacity; ++i)
            coins.push_back(value);
    };
    double rest = amount;
    for (int value : kDenominations) {
        const double count = std::trunc(Near(rest) / value);
        rest -= value * count;
        add(value, count);
    }
    add(1, Near(rest));
    if (coins.empty()) coins.push_back(kEmptyAmountCoin);
    return coins;
}

void AnimateStake(const CoinStage& st, int position, double amount) {
    Fly(st, StakePlan(position), amount);
}

void AnimatePayout(const CoinStage& st, int position, double amount) {
    Fly(st, PayoutPlan(position), amount);
}

void AnimateJackpot(const CoinStage& st, double amount) {
    UnloadCoins(st.main, st.coinSprites);
    const double s = st.scale;
    for (int value : SplitCoins(amount, kPileCapacity)) {
        Control& coin = CreateCoin(st);
        ShowFrame(st, coin, value, 0);
        const double dt = Near(Drawn(st, kPileRows) * kSpread * s);
        const double dl = Near(Drawn(st, kPileColumns) * kSpread * s);
        coin.Move(kPool.left * s + dl, kPool.top * s + dt);
        coin.SetVisible(true);
        coin.BringToFront();
    }
}

void UnloadCoins(Window& main, int& coinSprites) {
    RemoveCoinsAbove(main, coinSprites, 0);
}

}  // namespace kestra::ui
