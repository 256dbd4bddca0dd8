#pragma once
// One table of four seats: who sits where, readiness, the game's hands and its settlement.
// It knows nothing of sockets: frames for humans go out through a TableSink, time comes from
// a Scheduler, and chance from the deal key's generator.

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Bots.h"
#include "DealRandom.h"
#include "Frames.h"
#include "Profile.h"
#include "Scheduler.h"
#include "TableSettings.h"
#include "Tiles.h"

namespace kestra::server {

// One hand after its show-down, as the progress lines tell it.
struct HandReport {
    struct Seat {
        bool human = false;  // a seated human (bots and stand-ins are not)
        QString account;
        Coins stake = 0;   // coins staked in this hand (0 for the banker and for no stake)
        Coins change = 0;  // coins won (above 0) or lost (below 0) in this hand; for the
                           // banker, what his bank gained or lost
        Coins coins = 0;   // coins after the hand; for the banker, his bank included
    };
    int game = 0;  // the game being played, from 1
    int hand = 0;  // the hand within the game, from 1
    int handsPerGame = 0;
    int banker = 0;
    std::array<Seat, kSeats> seats{};
};

class TableSink {
public:
    virtual ~TableSink() = default;
    // A frame for the human at seat; dropped when his connection is down.
    virtual void Deliver(int seat, const net::Packet& p) = 0;
    // The human at seat is no longer served: close his connection once his frames are out.
    virtual void Disconnect(int seat) = 0;
    // A human leaves the table for good: keep his coins and counts for his next login.
    virtual void Retire(const Profile& profile) = 0;
    virtual void Note(const QString& text) = 0;
    // A hand has just been shown down and paid.
    virtual void HandSettled(const HandReport& /*report*/) {}
    // A game has just been settled (gamesPlayed() counts it already).
    virtual void GameSettled() {}
};

enum class Phase {
    Empty,         // no human at the table
    Seating,       // waiting for the ready marks
    Starting,      // everyone is ready; the first hand comes after the start delay
    Staking,       // staking is open
    Deciding,      // the banker keeps or gives up the bank
    BetweenHands,  // a result has been sent; the next hand or the settlement comes next
    Continuing,    // the settlement has been sent; waiting for the continue frames
};

struct SeatState {
    enum class Kind { Empty, Bot, Human };
    Kind kind = Kind::Empty;
    Profile profile;
    bool ready = false;
    bool connected = false;  // humans only
    bool standIn = false;    // a bot playing out the game of a human who departed
};

class Table {
public:
    Table(const TableSettings& settings, Scheduler& scheduler, TableSink& sink);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // --- seating (called by the server after a login) ---
    // The seat of a seated human with this account, or -1.
    int SeatOf(const QString& account) const;
    // Seats a human, filling the other seats with bots; an account already seated keeps its
    // seat. Nothing while a game is being played or when four humans sit.
    std::optional<int> SeatHuman(const Profile& profile);
    // After the login answer: the newcomer gets the four player informations, the others his.
    void Welcome(int seat);
    void ConnectionLost(int seat);
    void Reconnected(int seat);

    // --- a seated human's frames ---
    void Stake(int seat, const frames::Stake& stake);
    void BankDecision(int seat, bool giveUp);
    void Ready(int seat);  // a ready mark before a game, or a continue after one
    void Leave(int seat);
    void Chat(int seat, const net::Packet& line);

    // --- control ---
    void NamedDeparture(int seat);              // command 21, a bot takes the seat
    void SeatLeavesGame(int seat);              // command 16 with byte 15 = 1
    void CoinShortage(frames::SeatMask seats);  // command 16 with the shortage code
    void ExitNotice(const QString& text);       // command 22

    // --- state, for status and tests ---
    Phase phase() const { return phase_; }
    const SeatState& seat(int s) const { return seats_.at(s); }
    Coins poolUnits() const { return game_.pool; }
    int banker() const { return game_.banker; }
    Coins houseTake() const { return houseTake_; }
    int gamesPlayed() const { return gamesPlayed_; }
    int handsPlayed() const { return handsPlayed_; }  // every hand shown down, all games
    // The coins of the four seats plus the pool: changes only by the house cut and by seats
    // changing hands.
    Coins CoinsAtTable() const;
    QString Status() const;

private:
    struct HandState {
        int number = 0;  // within the shuffle, from 0
        Coins poolAtOpen = 0;
        std::array<Coins, kSeats> limit{};
        std::array<bool, kSeats> staked{};
        std::array<Coins, kSeats> stake{};
    };
    struct GameState {
        bool running = false;
        bool shuffleOpen = false;
        int handsPlayed = 0;
        int banker = 0;
        Coins pool = 0;
        Coins openingPool = 0;
        Wall wall{};
        std::array<Coins, kSeats> coinsAtStart{};
        std::array<bool, kSeats> continued{};
        HandState hand;
    };

    // Table.cpp: seats and the table's life.
    void Broadcast(const net::Packet& p, int except = -1);
    void SeatBot(int seat);
    // The occupant leaves the table and a bot takes the seat; the others hear of it by a
    // named departure unless announced is set.
    void Vacate(int seat, bool announced = false);
    void ReplaceStandIns();
    int HumanCount() const;
    void AllReadyCheck();
    void EndGameEarly();
    void StopGame();  // whatever stage the game is at, it ends without a settlement
    void ResetToSeating();
    void EnterPhase(Phase phase);
    Scheduler::Id Later(int delayMs, std::function<void()> fn);
    void ReadyTimedOut();
    bool IsBot(int seat) const { return seats_[seat].kind == SeatState::Kind::Bot; }
    // A seated human whose connection is up: frames for anyone else would be lost anyway.
    bool IsListening(int seat) const {
        return seats_[seat].kind == SeatState::Kind::Human && seats_[seat].connected;
    }

    // Game.cpp: the hands and the settlement.
    void BeginGame();
    void StartShuffle(int candidate);
    void StartHand();
    void PlaceStake(int seat, bool wholeBank, Coins amount);
    void StakingTimedOut();
    void Reveal();
    void ReportHand(const std::vector<StakeLine>& lines, const HandPayout& payout);
    void AfterHand();
    void Decide(int seat, bool giveUp);
    void CloseShuffle();
    void EndGame();
    void Continue(int seat);
    void AfterContinue();
    std::array<frames::StakerLimit, 3> Limits() const;
    bool IsStaker(int seat) const;
    bool StakingDone() const;

    // Game.cpp: the bots' quick lines, when the table has them on.
    enum class ChatMoment { None, HandStart, Result };
    void PlanBotChat();  // as a hand starts: which bots speak in it, and when
    void BotsChat(ChatMoment moment, const std::array<bool, kSeats>& won);
    void BotSays(int seat, ChatMood mood);

    TableSettings settings_;
    Scheduler& scheduler_;
    TableSink& sink_;
    DealRandom random_;
    std::array<SeatState, kSeats> seats_{};
    Phase phase_ = Phase::Empty;
    GameState game_;
    std::vector<Scheduler::Id> pending_;  // callbacks of the current phase
    Scheduler::Id readyTimer_ = 0;
    int botsSeated_ = 0;
    int gamesPlayed_ = 0;
    int handsPlayed_ = 0;
    Coins houseTake_ = 0;

    // The bots' chat has a generator of its own, so that turning it on changes no game.
    DealRandom chatRandom_;
    std::array<ChatMoment, kSeats> chatPlan_{};
    int chatHand_ = 0;  // hands started, all games: a line is said only in its own hand
    std::uint64_t lastChatKey_ = 0;
    std::map<std::uint64_t, Scheduler::Id> chatTimers_;  // lines waiting for their moment
};

}  // namespace kestra::server
