/*
 * Money arithmetic with no state of its own: how much a staker may stake, paying winners out of
 * the pool in the given order, a seat's end-of-game result after the house cut, and the level that
 * follows from a coin count.
 */
#include "Settlement.h"

#include <algorithm>

namespace kestra::server {

Coins StakeLimit(Coins coins, Coins stakeUnit, Coins poolUnits) {
    if (stakeUnit <= 0 || coins <= 0 || poolUnits <= 0) return 0;
    // Only whole units count: 250 coins at 100 per unit against a pool of 5 units gives 2.
    return std::min(coins / stakeUnit, poolUnits);
}

HandPayout PayWinners(Coins poolUnits, const std::vector<StakeLine>& lines) {
    HandPayout out;
    out.poolAfter = std::max<Coins>(poolUnits, 0);
    for (const StakeLine& line : lines) {
        Coins pay = 0;
        // Example: with a pool of 5 and two winning stakes of 2, the first line gets 4 and the
        // second gets the 1 that is left.
        if (line.wins && line.stake > 0) pay = std::min(2 * line.stake, out.poolAfter);
        out.poolAfter -= pay;
        out.paid.push_back(pay);
    }
    return out;
}

SeatSettlement SettleSeat(Coins coinsAtStart, Coins coinsAtEnd) {
    SeatSettlement s;
    const Coins delta = coinsAtEnd - coinsAtStart;
    if (delta > 0) {
        s.outcome = Outcome::Won;
        s.gross = delta;
        // Integer division rounds the cut down: a gain of 1000 gives a cut of 30 and a net of 970.
        s.cut = delta * kHouseCutPercent / 100;
        s.net = delta - s.cut;
    } else if (delta < 0) {
        s.outcome = Outcome::Lost;
        s.gross = -delta;
        s.net = -delta;
    }
    s.level = LevelFor(coinsAtEnd - s.cut);
    return s;
}

int LevelFor(Coins coins) {
    if (coins < 0) coins = 0;
    const Coins level = kLowestLevel + coins / kCoinsPerLevel;
    return static_cast<int>(std::min<Coins>(level, kHighestLevel));
}

}  // namespace kestra::server
