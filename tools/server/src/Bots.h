#pragma once
// What a bot seat decides. The choices draw from the table's deal-key generator, so a game
// with the same deal key and the same human answers plays out the same way.

#include "DealRandom.h"
#include "Settlement.h"

namespace kestra::server {

struct StakeChoice {
    bool wholeBank = false;
    Coins amount = 0;  // units; ignored when wholeBank is set
};

// A bot stakes between one unit and a third of its limit; from the second hand of a shuffle
// on it takes the whole bank now and then when its limit covers the pool.
StakeChoice BotStake(DealRandom& random, Coins limit, Coins poolUnits, int handInShuffle);

// A banking bot gives up the bank once the pool has grown by half over its opening, taking
// its profit home; otherwise it keeps the bank.
bool BotGivesUpBank(Coins poolUnits, Coins openingPoolUnits);

}  // namespace kestra::server
