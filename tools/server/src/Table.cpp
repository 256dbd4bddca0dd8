// Seats, readiness, departures and the table's life between games. The hands themselves are
// in Game.cpp.
#include "Table.h"

#include <QStringList>

namespace kestra::server {

using frames::MaskOf;
using Kind = SeatState::Kind;

namespace {

// Moves the chat generator's start away from the deal generator's.
constexpr std::uint64_t kChatStream = 0x63686174626F7473ull;

// SeatBot picks from these by the running bot count, (n - 1) % 10, so the eleventh bot reuses the
// first entry.
const char16_t* const kBotStems[] = {u"甲", u"乙", u"丙", u"丁", u"戊",
                                     u"己", u"庚", u"辛", u"壬", u"癸"};

// Used only by Status(); "?" comes back only for a value outside the enumerators.
const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Empty:
            return "empty";
        case Phase::Seating:
            return "seating";
        case Phase::Starting:
            return "starting";
        case Phase::Staking:
            return "staking";
        case Phase::Deciding:
            return "deciding";
        case Phase::BetweenHands:
            return "between-hands";
        case Phase::Continuing:
            return "continuing";
    }
    return "?";
}

}  // namespace

// The chat generator starts from the deal key mixed with a constant, so chat draws take nothing
// from the deal generator's sequence.
Table::Table(const TableSettings& settings, Scheduler& scheduler, TableSink& sink)
    : settings_(settings),
      scheduler_(scheduler),
      sink_(sink),
      random_(settings.dealKey),
      chatRandom_(settings.dealKey ^ kChatStream) {}

// Cancels every callback that still captures this, both phase callbacks (the ready timer among
// them) and waiting chat lines, so none fires on a destroyed table.
Table::~Table() {
    for (Scheduler::Id id : pending_) scheduler_.Cancel(id);
    for (const auto& [key, id] : chatTimers_) scheduler_.Cancel(id);
}

// Only humans match, so a bot's account never yields its seat.
int Table::SeatOf(const QString& account) const {
    for (int s = 0; s < kSeats; ++s)
        if (seats_[s].kind == Kind::Human && seats_[s].profile.account == account) return s;
    return -1;
}

std::optional<int> Table::SeatHuman(const Profile& profile) {
    if (const int s = SeatOf(profile.account); s >= 0) return s;  // a new connection takes over
    // Only a table that is empty or still seating takes newcomers; from Starting on, a new account
    // is refused until the table is reset to Seating.
    if (phase_ != Phase::Empty && phase_ != Phase::Seating) return std::nullopt;
    int chosen = -1;
    // Empty seats are taken first and a bot is evicted only when none is empty; with four humans
    // seated, chosen stays -1.
    for (int s = 0; s < kSeats && chosen < 0; ++s)
        if (seats_[s].kind == Kind::Empty) chosen = s;
    for (int s = 0; s < kSeats && chosen < 0; ++s)
        if (seats_[s].kind == Kind::Bot) chosen = s;
    if (chosen < 0) return std::nullopt;
    if (seats_[chosen].kind == Kind::Bot)
        Broadcast(frames::PlayerLeft(seats_[chosen].profile.account), chosen);
    SeatState& seat = seats_[chosen];
    // Resetting the state clears ready, standIn and connected; the seat counts as connected only
    // once Welcome runs.
    seat = SeatState{};
    seat.kind = Kind::Human;
    seat.profile = profile;
    seat.profile.bot = false;
    seat.profile.logins += 1;
    // The first human moves the table to Seating, and bots fill the other three seats. Their
    // PlayerInfo frames reach no one yet, because the new human is not connected, so Welcome sends
    // him the full set.
    if (phase_ == Phase::Empty) {
        EnterPhase(Phase::Seating);
        for (int s = 0; s < kSeats; ++s)
            if (seats_[s].kind == Kind::Empty) SeatBot(s);
    }
    sink_.Note(QStringLiteral("%1 sits at seat %2").arg(profile.account).arg(chosen));
    return chosen;
}

// Marks the newcomer connected and sends him the information of every occupied seat, his own
// included. It also sends his information to each other human who is listening.
void Table::Welcome(int seat) {
    SeatState& newcomer = seats_.at(seat);
    newcomer.connected = true;
    for (int s = 0; s < kSeats; ++s) {
        if (seats_[s].kind == Kind::Empty) continue;
        sink_.Deliver(
            seat, frames::PlayerInfo(MaskOf(seat), MaskOf(s), seats_[s].profile, seats_[s].ready));
        if (s != seat && IsListening(s))
            sink_.Deliver(
                s, frames::PlayerInfo(MaskOf(s), MaskOf(seat), newcomer.profile, newcomer.ready));
    }
    // Re-offers an open stake that the newcomer has not yet answered.
    Reconnected(seat);
    if (phase_ == Phase::Seating) {
        // A client in automatic mode never marks itself ready: the game starts anyway once
        // the newest player has had his wait.
        scheduler_.Cancel(readyTimer_);
        // Cancelling and restarting the timer makes the wait count from the latest arrival. Later
        // also records the id in pending_, so leaving Seating cancels it.
        readyTimer_ = Later(settings_.readyWaitMs, [this] { ReadyTimedOut(); });
    }
}

void Table::ReadyTimedOut() {
    // Bots are already ready. Each Ready call runs AllReadyCheck, and once that moves the table to
    // Starting the loop condition stops it.
    for (int s = 0; s < kSeats && phase_ == Phase::Seating; ++s)
        if (seats_[s].kind == Kind::Human) Ready(s);
}

void Table::ConnectionLost(int seat) {
    SeatState& lost = seats_.at(seat);
    if (lost.kind != Kind::Human) return;
    lost.connected = false;
    // Outside a game and its continue stage, a lost connection frees the seat at once.
    if (game_.running || phase_ == Phase::Continuing) {
        // Keep the seat for a reconnection; default answers play for him meanwhile.
        lost.profile.drops += 1;
        sink_.Note(QStringLiteral("seat %1 lost its connection; seat kept").arg(seat));
        return;
    }
    Vacate(seat);
}

void Table::Reconnected(int seat) {
    seats_.at(seat).connected = true;
    // Frames sent while he was away are gone; an open stake is worth offering again.
    if (phase_ == Phase::Staking && IsStaker(seat) && !game_.hand.staked[seat])
        sink_.Deliver(seat, frames::StakingOpens(Limits()));
}

void Table::Ready(int seat) {
    SeatState& who = seats_.at(seat);
    // After a settlement the same frame means continue. A second ready mark before a game is
    // ignored, so it is broadcast only once.
    if (phase_ == Phase::Continuing) {
        Continue(seat);
        return;
    }
    if (phase_ != Phase::Seating || who.ready) return;
    who.ready = true;
    Broadcast(frames::ReadyMark(who.profile.account));
    AllReadyCheck();
}

void Table::Leave(int seat) {
    if (seats_.at(seat).kind != Kind::Human) return;
    // A human leaving mid-game ends the game for everyone without a settlement, then his seat goes
    // to a bot.
    if (game_.running) {
        SeatLeavesGame(seat);
        return;
    }
    Vacate(seat);
    // This is checked after Vacate, which sets Empty when the last human goes, so an emptied table
    // is never continued.
    if (phase_ == Phase::Continuing) Continue(seat);  // the bot that took the seat
}

void Table::Chat(int seat, const net::Packet& line) {
    // The relay is tagged with the sender's seat mask; a relay with no text is dropped.
    const net::Packet relay = frames::ChatRelay(line, MaskOf(seat));
    if (!frames::HasChatText(relay)) return;  // nothing to say
    const int target = frames::ChatTarget(line);
    // A negative target means everyone listening, the sender included. A private line goes to its
    // target if listening and is echoed to the sender unless he addressed himself.
    if (target < 0) {
        Broadcast(relay);
        return;
    }
    if (IsListening(target)) sink_.Deliver(target, relay);
    if (target != seat) sink_.Deliver(seat, relay);
}

void Table::NamedDeparture(int seat) {
    SeatState& who = seats_.at(seat);
    if (who.kind == Kind::Empty) return;
    // Everyone hears it, the departing player included (his client then ends).
    Broadcast(frames::PlayerLeft(who.profile.account));
    if (!game_.running) {
        // The departure was already broadcast, so Vacate is told not to announce it again.
        Vacate(seat, true);
        if (phase_ == Phase::Continuing) Continue(seat);
        return;
    }
    // The game goes on: a bot plays the departed player's coins to the end of the game.
    if (who.kind == Kind::Human) {
        sink_.Disconnect(seat);
        who.kind = Kind::Bot;
        who.standIn = true;
        who.connected = false;
    }
    if (HumanCount() == 0) EndGameEarly();
}

void Table::SeatLeavesGame(int seat) {
    if (seats_.at(seat).kind == Kind::Empty) return;
    // The notice carries 15 with the leaving seat's bits cleared and goes to everyone but the
    // leaver.
    Broadcast(frames::SeatsLeft(static_cast<frames::SeatMask>(15 & ~MaskOf(seat))), seat);
    if (game_.running) EndGameEarly();
    Vacate(seat);
}

void Table::CoinShortage(frames::SeatMask seats) {
    // Bits above the four seats are dropped; an empty mask changes nothing.
    seats &= 15;
    if (seats == 0) return;
    Broadcast(frames::CoinShortage(static_cast<frames::SeatMask>(15 & ~seats)));
    // The game is stopped before the seats are vacated, so no bot seated by Vacate plays on in a
    // running game.
    StopGame();
    for (int s = 0; s < kSeats; ++s)
        if (seats & MaskOf(s)) Vacate(s);
}

void Table::ExitNotice(const QString& text) {
    Broadcast(frames::ExitNotice(text));
    StopGame();
}

Coins Table::CoinsAtTable() const {
    // The pool is held in units, so it is converted to coins: 100 units at 100 coins each add
    // 10000.
    Coins total = game_.pool * settings_.stakeUnit;
    for (const SeatState& s : seats_)
        if (s.kind != Kind::Empty) total += s.profile.coins;
    return total;
}

QString Table::Status() const {
    QStringList lines;
    lines << QStringLiteral("phase=%1 games=%2 hands=%3 banker=%4 pool=%5 house=%6")
                 .arg(PhaseName(phase_))
                 .arg(gamesPlayed_)
                 .arg(game_.handsPlayed)
                 .arg(game_.banker)
                 .arg(game_.pool)
                 .arg(houseTake_);
    for (int s = 0; s < kSeats; ++s) {
        const SeatState& seat = seats_[s];
        const char* kind = seat.kind == Kind::Empty ? "empty"
                           : seat.standIn           ? "stand-in"
                           : seat.kind == Kind::Bot ? "bot"
                                                    : "human";
        lines << QStringLiteral("seat %1 %2 %3 coins=%4 ready=%5 connected=%6")
                     .arg(s)
                     .arg(kind, seat.profile.account)
                     .arg(seat.profile.coins)
                     .arg(seat.ready ? 1 : 0)
                     .arg(seat.connected ? 1 : 0);
    }
    return lines.join('\n');
}

// The default except of -1 matches no seat, so every listening human receives the frame.
void Table::Broadcast(const net::Packet& p, int except) {
    for (int s = 0; s < kSeats; ++s)
        if (s != except && IsListening(s)) sink_.Deliver(s, p);
}

void Table::SeatBot(int seat) {
    // The count of bots ever seated gives unique account names (bot1, bot2, ...). Parity gives the
    // sex value and the face letter, and 1 + 3n mod 10 the face number: n = 1 gives "m4" and n = 2
    // gives "w7".
    const int n = ++botsSeated_;
    SeatState& bot = seats_.at(seat);
    bot = SeatState{};
    bot.kind = Kind::Bot;
    // A bot is ready from the start, so only humans can hold up AllReadyCheck.
    bot.ready = true;
    bot.profile.bot = true;
    bot.profile.account = QStringLiteral("bot%1").arg(n);
    bot.profile.displayName =
        QStringLiteral("机器人") + QString::fromUtf16(kBotStems[(n - 1) % 10]);
    bot.profile.sex = n % 2;
    bot.profile.face = QStringLiteral("%1%2").arg(n % 2 ? 'm' : 'w').arg(1 + (n * 3) % 10);
    bot.profile.coins = settings_.botCoins;
    for (int s = 0; s < kSeats; ++s)
        if (IsListening(s))
            sink_.Deliver(s, frames::PlayerInfo(MaskOf(s), MaskOf(seat), bot.profile, true));
}

void Table::Vacate(int seat, bool announced) {
    // The seat is copied before it is cleared, because the announcement, disconnect and retirement
    // all need the old occupant.
    const SeatState old = seats_.at(seat);
    if (old.kind == Kind::Empty) return;
    seats_[seat] = SeatState{};
    if (!announced) Broadcast(frames::PlayerLeft(old.profile.account), seat);
    if (old.kind == Kind::Human) sink_.Disconnect(seat);
    if (old.kind == Kind::Human || old.standIn) sink_.Retire(old.profile);
    sink_.Note(QStringLiteral("%1 leaves seat %2").arg(old.profile.account).arg(seat));
    // When no human remains, the whole table is cleared and no bot is seated. EnterPhase(Empty)
    // also cancels the phase callbacks.
    if (HumanCount() == 0) {
        // The last human is gone: the bots go too, and the table waits for a login.
        seats_ = {};
        game_ = GameState{};
        EnterPhase(Phase::Empty);
        return;
    }
    SeatBot(seat);
}

void Table::ReplaceStandIns() {
    for (int s = 0; s < kSeats; ++s) {
        if (!seats_[s].standIn) continue;
        sink_.Retire(seats_[s].profile);
        SeatBot(s);
    }
}

int Table::HumanCount() const {
    int n = 0;
    for (const SeatState& s : seats_) n += s.kind == Kind::Human ? 1 : 0;
    return n;
}

void Table::AllReadyCheck() {
    if (phase_ != Phase::Seating) return;
    // Every seat must be occupied and ready; as bots always are, this waits on the humans.
    for (const SeatState& s : seats_)
        if (s.kind == Kind::Empty || !s.ready) return;
    EnterPhase(Phase::Starting);
    // Scheduled through Later, so leaving Starting (as StopGame does) cancels the pending
    // BeginGame.
    Later(settings_.startDelayMs, [this] { BeginGame(); });
}

void Table::EndGameEarly() {
    CloseShuffle();  // no settlement: the pool goes back to its banker
    game_.running = false;
    ReplaceStandIns();
    ResetToSeating();
}

void Table::StopGame() {
    if (game_.running || phase_ == Phase::Continuing)
        EndGameEarly();
    else if (phase_ == Phase::Starting)
        ResetToSeating();
}

void Table::ResetToSeating() {
    for (SeatState& s : seats_)
        if (s.kind == Kind::Human) s.ready = false;
    EnterPhase(Phase::Seating);
    // Whoever lost his connection during the game cannot get back into it any more.
    for (int s = 0; s < kSeats && phase_ != Phase::Empty; ++s)
        if (seats_[s].kind == Kind::Human && !seats_[s].connected) Vacate(s);
}

void Table::EnterPhase(Phase phase) {
    // Changing phase cancels every callback of the old one, so no timer of one phase fires in the
    // next. Chat timers are kept apart and survive.
    for (Scheduler::Id id : pending_) scheduler_.Cancel(id);
    pending_.clear();
    phase_ = phase;
}

Scheduler::Id Table::Later(int delayMs, std::function<void()> fn) {
    // The id is kept in pending_ so that EnterPhase or the destructor can cancel it.
    pending_.push_back(scheduler_.After(delayMs, std::move(fn)));
    return pending_.back();
}

}  // namespace kestra::server
