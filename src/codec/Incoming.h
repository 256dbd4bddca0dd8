#pragma once
// Every command the client reads, decoded from its frame into a small struct. Seats stay the
// server's one-bit masks (the low four bits of their byte); the table maps them to positions.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "codec/PlayerInfo.h"
#include "net/Packet.h"

namespace kestra::codec {

inline constexpr int kSeats = 4;

// 18: the answer to the login. Result 1 accepts, 2 means the game could not start.
struct LoginAnswer {
    int result = 0;
    int autoPlayThreshold = 0;
    int turnLength = 0;
    QString adAddress;  // one byte per character, up to 100
};
// 29: the answer to a reconnect login; 1 accepts.
struct ReconnectAnswer {
    int result = 0;
};
// 20: a player sits down (or is told again).
struct PlayerArrival {
    int senderSeat = 0;  // the receiving client's own seat
    int seat = 0;        // the seat the record belongs to
    QByteArray account;  // raw bytes up to the first zero: accounts compare byte for byte
    bool ready = false;
    PlayerInfo info;
};
// 23: a player is ready (flag 1), named by account.
struct ReadyMark {
    bool ready = false;
    QByteArray account;
};
// 1: a hand begins.
struct HandStart {
    int bankerSeat = 0;
    double stakeUnit = 0;  // as sent; the table bounds it
    int handIndex = 0;     // 0 for the first hand of a shuffle
    double bankAmount = 0;
    double jackpotCount = 0;
};
// 2: staking opens (phase 1, with each staker's limit) or a stake is reported (phase 2).
struct Staking {
    int phase = 0;
    struct Limit {
        int seat = 0;  // the whole byte, compared with the local seat
        double maxStake = 0;
    };
    std::array<Limit, 3> limits{};
    // The report: the staker, its kind (1 the whole bank, 2 an amount) and the amount.
    int seat = 0;
    int kind = 0;
    double amount = 0;
};
// 4: the banker's decision; answer 1 gives up the bank.
struct BankDecisionReport {
    int answer = 0;
};
// 3: a hand's result, one entry per seat.
struct HandResult {
    struct Entry {
        int seat = 0;
        double balance = 0;
        int first = 0, second = 0;  // tile codes
        bool won = false;           // anything but 1 counts as lost
        double stake = 0;
        bool staked = false;
    };
    double jackpotCount = 0;
    std::array<Entry, kSeats> entries{};
};
// 9: the game's settlement, one row per seat.
struct Settlement {
    struct Row {
        int seat = 0;
        double gross = 0;
        double net = 0;
        int level = 0;
        std::uint8_t outcome = 0;
    };
    double room = 0;
    bool coinsUnit = false;  // amounts in coins rather than bars
    std::array<Row, kSeats> rows{};
};
// 16: seats leaving (what 1), short of coins (another what), or to be ignored.
struct SeatsLeaving {
    int what = 0;
    int remainingSeats = 0;  // the seats that stay
};
// 21: one player left, named by account.
struct PlayerLeft {
    QByteArray account;
};
// 22: the server's notice that ends the table.
struct ExitNotice {
    QString text;
};

// 19: a chat line as the server relays it (the sender's own lines come back too).
struct ChatMessage {
    int senderSeat = 0;  // 0: a line from the server itself
    bool voice = false;  // a voice phrase comes with the line
    int targetSeat = 0;  // the addressee of a private line; 0 for a public one
    std::uint8_t voiceLetter = 0;
    std::uint8_t voiceNumber = 0;
    QString text;
};

LoginAnswer DecodeLoginAnswer(const net::Packet& frame);
ReconnectAnswer DecodeReconnectAnswer(const net::Packet& frame);
PlayerArrival DecodePlayerArrival(const net::Packet& frame);
ReadyMark DecodeReadyMark(const net::Packet& frame);
HandStart DecodeHandStart(const net::Packet& frame);
Staking DecodeStaking(const net::Packet& frame);
BankDecisionReport DecodeBankDecision(const net::Packet& frame);
HandResult DecodeHandResult(const net::Packet& frame);
Settlement DecodeSettlement(const net::Packet& frame);
SeatsLeaving DecodeSeatsLeaving(const net::Packet& frame);
PlayerLeft DecodePlayerLeft(const net::Packet& frame);
ExitNotice DecodeExitNotice(const net::Packet& frame);
ChatMessage DecodeChat(const net::Packet& frame);

// A player's record from a player-information frame (every number starts from 0; an empty face
// code reads as "m1").
PlayerInfo DecodePlayerInfo(const net::Packet& frame);

}  // namespace kestra::codec
