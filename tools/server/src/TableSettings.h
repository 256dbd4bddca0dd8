#pragma once
// The table's rules and waits, as set on the command line.

#include <cstdint>

#include "Settlement.h"

namespace kestra::server {

struct TableSettings {
    Coins stakeUnit = 100;       // coins per stake unit (the client holds it in 16 bits)
    Coins poolUnits = 100;       // the pool a banker puts up at the start of a shuffle
    int handsPerGame = 16;       // a game ends after this many hands
    int firstBankSeat = 0;       // the seat that banks the first game's first shuffle
    Coins minimumCoins = 10000;  // below this a seat is short of coins when a game starts
    Coins botCoins = 100000;     // what a new bot sits down with
    Coins roomValue = 100;       // shown on the score board
    std::uint64_t dealKey = 1;   // starts the generator of shuffles and bot choices
    int botChatPercent = 0;      // chance that a bot says a quick line in a hand; 0: never

    // Waits, in milliseconds.
    int readyWaitMs = 15000;     // after a human sits down, for everyone's ready mark
    int stakeWaitMs = 30000;     // for a human's stake
    int decisionWaitMs = 30000;  // for a human banker to keep or give up the bank
    int continueWaitMs = 30000;  // for a human's continue after the settlement
    int handPauseMs = 12000;     // between a result and the next hand, for the show-down
    int startDelayMs = 2000;     // between the last ready mark and the first hand
    int botDelayMs = 800;        // before a bot acts
};

}  // namespace kestra::server
