#pragma once
// Money on the table as coins: the pool's pile in the middle, and coins flying between a seat
// and the pool. Every animation runs to its end inside the call.

#include <vector>

#include "platform/EventLoop.h"
#include "platform/Random.h"
#include "platform/SpriteStore.h"
#include "services/Sound.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::ui {

// Everything a coin flight touches: the table window, the coin pictures, chance, the clock that
// paces each step, the table's scale, the coin counters and the coin sound.
struct CoinStage {
    Window& main;
    const SpriteTables& sprites;
    const platform::SpriteStore& store;
    platform::Random& random;
    platform::EventLoop& loop;
    double scale;
    // The coins on the table (imgCoin(1..coinSprites)), and the size of the flight that first
    // took the pile above 100 coins (0 until then).
    int& coinSprites;
    int& overflowBatch;
    services::Sound& sound;
};

// The coin denominations (500, 100, 50, 20, 10, 5, 1) that show an amount, largest first, at
// most `capacity` of them.
std::vector<int> SplitCoins(double amount, int capacity);

// Coins fly from the seat at screen position p into the pool.
void AnimateStake(const CoinStage& stage, int position, double amount);
// Coins fly from the pool to the seat at screen position p.
void AnimatePayout(const CoinStage& stage, int position, double amount);
// The pool's pile is laid out again for the amount.
void AnimateJackpot(const CoinStage& stage, double amount);
// Removes every coin on the table (imgCoin(1..CoinSprites)).
void UnloadCoins(Window& main, int& coinSprites);

}  // namespace kestra::ui
