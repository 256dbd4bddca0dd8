/*
 * Bot decisions and chat lines, all drawn from a DealRandom. BotStake draws two numbers on every
 * call, whatever it returns, so the sequence stays the same. BotChatLine picks among the phrases
 * of the mood, then draws once more for the voice when the hurry phrase is chosen.
 */
#include "Bots.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kestra::server {

namespace {

constexpr int kHurryVoice = 2;  // "快点吧", recorded three ways: 2, 4 and 6

constexpr std::array<BotPhrase, 10> kPhrases = {{
    {ChatMood::Greeting, u"大家好，很高兴认识各位！", 0},
    {ChatMood::Greeting, u"交个朋友吧！", -1},
    {ChatMood::Staking, u"庄家这把要小心了。", -1},
    {ChatMood::Staking, u"快点吧，等得花儿都谢了。", kHurryVoice},
    {ChatMood::Banking, u"来吧，尽管下注！", -1},
    {ChatMood::Banking, u"快点吧，等得花儿都谢了。", kHurryVoice},
    {ChatMood::Won, u"运气真好！", 100},
    {ChatMood::Won, u"这把手气不错。", -1},
    {ChatMood::Lost, u"你的运气太好了吧！", -1},
    {ChatMood::Lost, u"下把一定赢回来！", -1},
}};

}  // namespace

StakeChoice BotStake(DealRandom& random, Coins limit, Coins poolUnits, int handInShuffle) {
    StakeChoice choice;
    if (limit <= 0) return choice;
    // Always draw both numbers, so the generator advances the same way whatever is chosen.
    const Coins dice = random.Below(8);
    const Coins amount = 1 + random.Below(std::max<Coins>(limit / 3, 1));
    // The whole bank is taken only when dice is 0 (one draw in 8), from the second hand on, and
    // when the limit covers the pool; otherwise a limit of 30, for example, stakes 1 to 10.
    if (handInShuffle > 0 && limit >= poolUnits && dice == 0) {
        choice.wholeBank = true;
        choice.amount = poolUnits;
        return choice;
    }
    choice.amount = std::min(amount, limit);
    return choice;
}

bool BotGivesUpBank(Coins poolUnits, Coins openingPoolUnits) {
    // With an opening pool of 100, the bot gives up the bank once the pool reaches 150.
    return 2 * poolUnits >= 3 * openingPoolUnits;
}

std::span<const BotPhrase> BotPhrases() {
    return kPhrases;
}

BotLine BotChatLine(DealRandom& random, ChatMood mood) {
    std::vector<const BotPhrase*> fitting;
    for (const BotPhrase& phrase : kPhrases)
        if (phrase.mood == mood) fitting.push_back(&phrase);
    const BotPhrase& chosen =
        *fitting[static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(fitting.size())))];
    BotLine line{QString::fromUtf16(chosen.text), chosen.voice};
    // Gives 2, 4 or 6 in turn for the three recordings.
    if (line.voice == kHurryVoice) line.voice = static_cast<int>(2 + 2 * random.Below(3));
    return line;
}

}  // namespace kestra::server
