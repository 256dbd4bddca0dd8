#pragma once
// What a bot seat decides. The choices draw from the table's deal-key generator, so a game
// with the same deal key and the same human answers plays out the same way.

#include <QString>
#include <span>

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

// What a chatting bot has to say about the moment.
enum class ChatMood {
    Greeting,  // the first hand of a game starts
    Staking,   // a later hand starts and the bot stakes
    Banking,   // a later hand starts and the bot holds the bank
    Won,       // the bot came out ahead in the hand just shown down
    Lost,      // it did not
};

// One quick line: its text and the voice phrase that goes with it (-1: none). Only numbers
// every client can play are used: 0, 2 (played as 2, 4 or 6) and 100.
struct BotPhrase {
    ChatMood mood;
    const char16_t* text;
    int voice;
};
std::span<const BotPhrase> BotPhrases();

struct BotLine {
    QString text;
    int voice = -1;  // byte 15 of the chat frame, with the letter 'a'; -1: text only
};
// A line for the mood, drawn from the chat generator.
BotLine BotChatLine(DealRandom& random, ChatMood mood);

}  // namespace kestra::server
