// The game at a full table: shuffles of four hands, staking, show-down, the bank changing
// hands, and the settlement with its continue wait.
#include <algorithm>

#include "Bots.h"
#include "Table.h"

namespace kestra::server {

using frames::MaskOf;
using Kind = SeatState::Kind;

namespace {

int NextSeat(int seat, int step = 1) {
    return (seat + step) % kSeats;
}

}  // namespace

void Table::BeginGame() {
    // A bot that ran short of coins just leaves and a fresh one sits down; a human short of
    // coins ends the table with a coin shortage.
    for (int s = 0; s < kSeats; ++s)
        if (IsBot(s) && seats_[s].profile.coins < settings_.minimumCoins) Vacate(s);
    frames::SeatMask shortOfCoins = 0;
    for (int s = 0; s < kSeats; ++s)
        if (seats_[s].profile.coins < settings_.minimumCoins) shortOfCoins |= MaskOf(s);
    if (shortOfCoins != 0) {
        sink_.Note(QStringLiteral("coin shortage, seats %1").arg(shortOfCoins));
        CoinShortage(shortOfCoins);
        return;
    }
    game_ = GameState{};
    game_.running = true;
    for (int s = 0; s < kSeats; ++s) game_.coinsAtStart[s] = seats_[s].profile.coins;
    // The first bank of each game moves one seat on.
    StartShuffle((settings_.firstBankSeat + gamesPlayed_) % kSeats);
}

void Table::StartShuffle(int candidate) {
    const Coins unit = settings_.stakeUnit;
    for (int i = 0; i < kSeats; ++i) {
        const int s = NextSeat(candidate, i);
        const Coins units = std::min(settings_.poolUnits, seats_[s].profile.coins / unit);
        if (units <= 0) continue;
        seats_[s].profile.coins -= units * unit;
        game_.banker = s;
        game_.pool = units;
        game_.openingPool = units;
        game_.shuffleOpen = true;
        game_.wall = ShuffleWall(random_);
        game_.hand = HandState{};
        StartHand();
        return;
    }
    EndGame();  // nobody can put up a pool
}

void Table::StartHand() {
    EnterPhase(Phase::Staking);
    HandState& hand = game_.hand;
    const int number = hand.number;
    hand = HandState{};
    hand.number = number;
    hand.poolAtOpen = game_.pool;
    const int banker = game_.banker;
    Broadcast(frames::HandStart(MaskOf(banker), settings_.stakeUnit, seats_[banker].profile.coins,
                                game_.pool, hand.number));
    for (int i = 1; i < kSeats; ++i) {
        const int s = NextSeat(banker, i);
        hand.limit[s] = StakeLimit(seats_[s].profile.coins, settings_.stakeUnit, game_.pool);
        hand.staked[s] = hand.limit[s] == 0;  // nothing to stake: his turn is over at once
    }
    Broadcast(frames::StakingOpens(Limits()));
    PlanBotChat();
    BotsChat(ChatMoment::HandStart, {});
    bool waitForHumans = false;
    for (int i = 1; i < kSeats; ++i) {
        const int s = NextSeat(banker, i);
        if (hand.staked[s]) continue;
        if (!IsBot(s)) {
            waitForHumans = true;
            continue;
        }
        // Chosen now, in seat order, so the choices do not depend on when the timers fire.
        const StakeChoice choice = BotStake(random_, hand.limit[s], hand.poolAtOpen, hand.number);
        Later(settings_.botDelayMs,
              [this, s, choice] { PlaceStake(s, choice.wholeBank, choice.amount); });
    }
    if (waitForHumans) Later(settings_.stakeWaitMs, [this] { StakingTimedOut(); });
    if (StakingDone()) Reveal();
}

bool Table::StakingDone() const {
    for (int s = 0; s < kSeats; ++s)
        if (IsStaker(s) && !game_.hand.staked[s]) return false;
    return true;
}

void Table::Stake(int seat, const frames::Stake& stake) {
    PlaceStake(seat, stake.wholeBank, stake.amount);
}

void Table::PlaceStake(int seat, bool wholeBank, Coins amount) {
    HandState& hand = game_.hand;
    if (phase_ != Phase::Staking || !IsStaker(seat) || hand.staked[seat]) return;
    const Coins limit = hand.limit[seat];
    // The whole bank is the pool as staking opened; offered from the second hand on, and
    // only to a staker whose coins cover it. Otherwise the request counts as his limit.
    const bool whole = wholeBank && hand.number > 0 && limit >= hand.poolAtOpen;
    const Coins units = whole       ? hand.poolAtOpen
                        : wholeBank ? limit
                                    : std::clamp<Coins>(amount, 0, limit);
    hand.staked[seat] = true;
    hand.stake[seat] = units;
    seats_[seat].profile.coins -= units * settings_.stakeUnit;
    game_.pool += units;
    if (units > 0) Broadcast(frames::StakeReport(MaskOf(seat), whole, units));
    if (StakingDone()) Reveal();
}

void Table::StakingTimedOut() {
    // The same default the client sends when its own countdown runs out: one unit.
    for (int s = 0; s < kSeats && phase_ == Phase::Staking; ++s)
        if (IsStaker(s) && !game_.hand.staked[s])
            PlaceStake(s, false, std::min<Coins>(1, game_.hand.limit[s]));
}

void Table::Reveal() {
    HandState& hand = game_.hand;
    const int banker = game_.banker;
    const Hand bankerHand = HandOf(game_.wall, hand.number, banker);
    std::vector<StakeLine> lines;
    for (int i = 1; i < kSeats; ++i) {
        const int s = NextSeat(banker, i);
        const Coins stake = hand.stake[s];
        lines.push_back(
            {s, stake, stake > 0 && StakerWins(bankerHand, HandOf(game_.wall, hand.number, s))});
    }
    const HandPayout payout = PayWinners(game_.pool, lines);
    game_.pool = payout.poolAfter;
    std::array<frames::ResultEntry, 4> entries{};
    entries[0] = {MaskOf(banker), 0, bankerHand, false, 0, false};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int s = lines[i].seat;
        seats_[s].profile.coins += payout.paid[i] * settings_.stakeUnit;
        entries[i + 1] = {
            MaskOf(s),         0, HandOf(game_.wall, hand.number, s), lines[i].wins, lines[i].stake,
            lines[i].stake > 0};
    }
    for (frames::ResultEntry& e : entries)
        e.balance = seats_[frames::SeatOfMask(e.seat)].profile.coins;
    Broadcast(frames::HandResult(game_.pool, entries));
    std::array<bool, kSeats> won{};
    won[banker] = game_.pool > hand.poolAtOpen;
    for (const StakeLine& line : lines) won[line.seat] = line.wins;
    BotsChat(ChatMoment::Result, won);
    game_.handsPlayed += 1;
    handsPlayed_ += 1;
    ReportHand(lines, payout);
    hand.number += 1;
    AfterHand();
}

void Table::ReportHand(const std::vector<StakeLine>& lines, const HandPayout& payout) {
    const Coins unit = settings_.stakeUnit;
    const int banker = game_.banker;
    HandReport report;
    report.game = gamesPlayed_ + 1;
    report.hand = game_.handsPlayed;
    report.handsPerGame = settings_.handsPerGame;
    report.banker = banker;
    for (int s = 0; s < kSeats; ++s) {
        report.seats[s].human = seats_[s].kind == Kind::Human;
        report.seats[s].account = seats_[s].profile.account;
        report.seats[s].coins = seats_[s].profile.coins;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        HandReport::Seat& seat = report.seats[lines[i].seat];
        seat.stake = lines[i].stake * unit;
        seat.change = (payout.paid[i] - lines[i].stake) * unit;
    }
    // The bank holds what the stakers lost and pays what they won.
    report.seats[banker].change = (game_.pool - game_.hand.poolAtOpen) * unit;
    report.seats[banker].coins += game_.pool * unit;
    sink_.HandSettled(report);
}

void Table::AfterHand() {
    EnterPhase(Phase::BetweenHands);
    const int banker = game_.banker;
    if (game_.handsPlayed >= settings_.handsPerGame) {
        CloseShuffle();
        Later(settings_.handPauseMs, [this] { EndGame(); });
    } else if (game_.pool == 0 || game_.hand.number >= kHandsPerShuffle) {
        CloseShuffle();
        Later(settings_.handPauseMs, [this, banker] { StartShuffle(NextSeat(banker)); });
    } else if (game_.hand.number >= 2) {
        // From his second hand on the banker may give up the bank.
        EnterPhase(Phase::Deciding);
        if (IsBot(banker)) {
            const bool giveUp = BotGivesUpBank(game_.pool, game_.openingPool);
            Later(settings_.handPauseMs, [this, banker, giveUp] { Decide(banker, giveUp); });
        } else {
            Later(settings_.decisionWaitMs, [this, banker] { Decide(banker, false); });
        }
    } else {
        Later(settings_.handPauseMs, [this] { StartHand(); });
    }
}

void Table::BankDecision(int seat, bool giveUp) {
    Decide(seat, giveUp);
}

void Table::Decide(int seat, bool giveUp) {
    if (phase_ != Phase::Deciding || seat != game_.banker) return;
    if (!giveUp) {
        StartHand();
        return;
    }
    Broadcast(frames::BankGivenUp());
    CloseShuffle();
    StartShuffle(NextSeat(seat));
}

void Table::CloseShuffle() {
    if (!game_.shuffleOpen) return;
    seats_[game_.banker].profile.coins += game_.pool * settings_.stakeUnit;
    game_.pool = 0;
    game_.shuffleOpen = false;
}

void Table::EndGame() {
    CloseShuffle();
    EnterPhase(Phase::Continuing);
    game_.running = false;
    std::array<frames::SettlementEntry, 4> entries{};
    for (int s = 0; s < kSeats; ++s) {
        Profile& who = seats_[s].profile;
        const SeatSettlement result = SettleSeat(game_.coinsAtStart[s], who.coins);
        who.coins -= result.cut;
        houseTake_ += result.cut;
        if (result.outcome == Outcome::Won) who.wins += 1;
        if (result.outcome == Outcome::Lost) who.losses += 1;
        entries[s] = {MaskOf(s), result};
    }
    Broadcast(frames::GameSettlement(settings_.roomValue, entries));
    gamesPlayed_ += 1;
    sink_.Note(QStringLiteral("game %1 settled").arg(gamesPlayed_));
    sink_.GameSettled();
    ReplaceStandIns();
    game_.continued = {};
    for (int s = 0; s < kSeats; ++s)
        if (IsBot(s)) Later(settings_.botDelayMs, [this, s] { Continue(s); });
    Later(settings_.continueWaitMs, [this] {
        for (int s = 0; s < kSeats && phase_ == Phase::Continuing; ++s) Continue(s);
    });
}

void Table::Continue(int seat) {
    if (phase_ != Phase::Continuing || seats_.at(seat).kind == Kind::Empty || game_.continued[seat])
        return;
    game_.continued[seat] = true;
    Broadcast(frames::ReadyMark(seats_[seat].profile.account));
    for (int s = 0; s < kSeats; ++s)
        if (seats_[s].kind != Kind::Empty && !game_.continued[s]) return;
    AfterContinue();
}

void Table::AfterContinue() {
    for (int s = 0; s < kSeats && phase_ != Phase::Empty; ++s)
        if (seats_[s].kind == Kind::Human && !seats_[s].connected) Vacate(s);
    if (phase_ == Phase::Empty) return;
    EnterPhase(Phase::Starting);
    Later(settings_.startDelayMs, [this] { BeginGame(); });
}

std::array<frames::StakerLimit, 3> Table::Limits() const {
    std::array<frames::StakerLimit, 3> limits{};
    for (int i = 1; i < kSeats; ++i) {
        const int s = NextSeat(game_.banker, i);
        limits[i - 1] = {MaskOf(s), game_.hand.limit[s]};
    }
    return limits;
}

void Table::PlanBotChat() {
    chatHand_ += 1;
    chatPlan_.fill(ChatMoment::None);
    if (settings_.botChatPercent <= 0) return;
    // Each bot speaks in a hand with the chance asked for, at its start or after its result;
    // only one bot speaks at each of the two moments, so a hand has two lines at most.
    std::array<bool, 3> taken{};
    for (int i = 1; i <= kSeats; ++i) {
        const int s = NextSeat(game_.banker, i);
        // A stand-in plays under a departed human's name: it keeps quiet.
        if (!IsBot(s) || seats_[s].standIn) continue;
        const bool speaks = chatRandom_.Below(100) < settings_.botChatPercent;
        auto moment = chatRandom_.Below(2) == 0 ? ChatMoment::HandStart : ChatMoment::Result;
        if (!speaks) continue;
        if (taken[static_cast<int>(moment)])
            moment = moment == ChatMoment::HandStart ? ChatMoment::Result : ChatMoment::HandStart;
        if (taken[static_cast<int>(moment)]) continue;
        taken[static_cast<int>(moment)] = true;
        chatPlan_[s] = moment;
    }
}

void Table::BotsChat(ChatMoment moment, const std::array<bool, kSeats>& won) {
    for (int s = 0; s < kSeats; ++s) {
        if (chatPlan_[s] != moment) continue;
        chatPlan_[s] = ChatMoment::None;
        if (!IsBot(s)) continue;  // the seat changed hands since the plan
        ChatMood mood = won[s] ? ChatMood::Won : ChatMood::Lost;
        if (moment == ChatMoment::HandStart)
            mood = game_.handsPlayed == 0 ? ChatMood::Greeting
                   : s == game_.banker    ? ChatMood::Banking
                                          : ChatMood::Staking;
        BotSays(s, mood);
    }
}

void Table::BotSays(int seat, ChatMood mood) {
    const BotLine line = BotChatLine(chatRandom_, mood);
    // A moment's thought, as long as a bot takes to act or up to twice that.
    const int delay =
        settings_.botDelayMs + static_cast<int>(chatRandom_.Below(settings_.botDelayMs + 1));
    const QString account = seats_[seat].profile.account;
    const int hand = chatHand_;
    const std::uint64_t key = ++lastChatKey_;
    chatTimers_[key] = scheduler_.After(delay, [this, key, seat, account, hand, line] {
        chatTimers_.erase(key);
        // Said in its own hand by the bot that meant it, or not at all.
        if (!game_.running || chatHand_ != hand || !IsBot(seat) ||
            seats_[seat].profile.account != account)
            return;
        const Profile& who = seats_[seat].profile;
        Chat(seat, frames::ChatLine(frames::ShownName(who) + QStringLiteral("说道： ") + line.text,
                                    line.voice));
    });
}

bool Table::IsStaker(int seat) const {
    return game_.running && seat != game_.banker && seats_.at(seat).kind != Kind::Empty;
}

}  // namespace kestra::server
