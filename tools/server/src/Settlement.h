#pragma once
// The arithmetic of money: stake limits, paying a hand out of the pool, and the end-of-game
// settlement with the house cut. Pure functions, so conservation can be tested on its own.
//
// Amounts: coins are whole numbers; stakes and the pool are counted in stake units
// (one unit = StakeUnit coins). A stake leaves the staker's coins when it is made and goes
// into the pool; a winner is paid twice his stake out of the pool; the pool returns to its
// banker when the bank changes hands or the game ends. Only the house cut leaves the table.

#include <array>
#include <cstdint>
#include <vector>

namespace kestra::server {

using Coins = std::int64_t;

inline constexpr int kHouseCutPercent = 3;
inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 40;
inline constexpr Coins kCoinsPerLevel = 5000;

// The most a staker may stake, in units: what his coins cover, and never more than the pool
// holds when staking opens (taking the whole bank stakes exactly the pool).
Coins StakeLimit(Coins coins, Coins stakeUnit, Coins poolUnits);

struct StakeLine {
    int seat = 0;
    Coins stake = 0;  // units, already taken from the staker and put in the pool
    bool wins = false;
};

struct HandPayout {
    std::vector<Coins> paid;  // units paid to each line, in the order given
    Coins poolAfter = 0;
};

// Pays the winners in the order given, twice their stake each, while the pool lasts: a winner
// the pool cannot pay in full gets what is left, and later winners get nothing.
HandPayout PayWinners(Coins poolUnits, const std::vector<StakeLine>& lines);

enum class Outcome : std::uint8_t { Even = 0, Won = 1, Lost = 2 };

struct SeatSettlement {
    Coins gross = 0;  // size of the game's result, before the cut
    Coins net = 0;    // size after the cut (the same as gross for a loss)
    Coins cut = 0;    // coins the house takes from a winner
    Outcome outcome = Outcome::Even;
    int level = kLowestLevel;  // from the coins left after the cut
};

// A winner gives up 3% of his gain, rounded down; a loser pays no cut.
SeatSettlement SettleSeat(Coins coinsAtStart, Coins coinsAtEnd);

// Level 1 below 5000 coins, one level more per 5000 coins, at most 40.
int LevelFor(Coins coins);

}  // namespace kestra::server
