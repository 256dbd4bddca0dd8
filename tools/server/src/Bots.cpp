#include "Bots.h"

#include <algorithm>

namespace kestra::server {

StakeChoice BotStake(DealRandom& random, Coins limit, Coins poolUnits, int handInShuffle) {
    StakeChoice choice;
    if (limit <= 0) return choice;
    // Always draw both numbers, so the generator advances the same way whatever is chosen.
    const Coins dice = random.Below(8);
    const Coins amount = 1 + random.Below(std::max<Coins>(limit / 3, 1));
    if (handInShuffle > 0 && limit >= poolUnits && dice == 0) {
        choice.wholeBank = true;
        choice.amount = poolUnits;
        return choice;
    }
    choice.amount = std::min(amount, limit);
    return choice;
}

bool BotGivesUpBank(Coins poolUnits, Coins openingPoolUnits) {
    return 2 * poolUnits >= 3 * openingPoolUnits;
}

}  // namespace kestra::server
