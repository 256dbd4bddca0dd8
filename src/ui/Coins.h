#pragma once
// Money on the table as coins: the pool's pile in the middle, and coins flying between a seat
// and the pool. Every animation runs to its end inside the call.

#include <vector>

#include "client/Context.h"

namespace kestra::ui {

// The coin denominations (500, 100, 50, 20, 10, 5, 1) that show an amount, largest first, at
// most `capacity` of them.
std::vector<int> SplitCoins(double amount, int capacity);

// Coins fly from the seat at screen position p into the pool.
void AnimateStake(client::Context& ctx, int position, double amount);
// Coins fly from the pool to the seat at screen position p.
void AnimatePayout(client::Context& ctx, int position, double amount);
// The pool's pile is laid out again for the amount.
void AnimateJackpot(client::Context& ctx, double amount);
// Removes every coin on the table (imgCoin(1..CoinSprites)).
void UnloadCoins(client::Context& ctx);

}  // namespace kestra::ui
