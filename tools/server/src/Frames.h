#pragma once
// The frame codec: builds every frame the server sends and reads every frame a client may
// send. Each builder fills a zeroed frame with its command's fields only; the token at
// 260-261 is stamped later by the session that writes the frame.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "Profile.h"
#include "Settlement.h"
#include "Tiles.h"
#include "net/Packet.h"

namespace kestra::server::frames {

using net::Packet;
using SeatMask = std::uint8_t;

inline SeatMask MaskOf(int seat) {
    return static_cast<SeatMask>(1u << seat);
}
// The seat of a one-bit mask in the low four bits, or -1 for anything else.
int SeatOfMask(std::uint8_t byte);

// --- server to client ---

enum class LoginResult : std::uint8_t { Accepted = 1, CannotStart = 2, Refused = 3 };

Packet LoginAnswer(LoginResult result, int autoPlayThreshold, int turnLength,
                   const QString& adAddress);
Packet ReconnectAnswer(bool accepted);
Packet PlayerInfo(SeatMask receiver, SeatMask seat, const Profile& who, bool ready);
// The name exactly as the player information carries it (cut to its field).
QString ShownName(const Profile& who);
Packet ReadyMark(const QString& account);

Packet HandStart(SeatMask banker, Coins stakeUnit, Coins bankCoins, Coins poolUnits,
                 int handInShuffle);

struct StakerLimit {
    SeatMask seat = 0;
    Coins limit = 0;
};
Packet StakingOpens(const std::array<StakerLimit, 3>& stakers);
Packet StakeReport(SeatMask staker, bool wholeBank, Coins amount);

struct ResultEntry {
    SeatMask seat = 0;
    Coins balance = 0;
    Hand hand;
    bool won = false;
    Coins stake = 0;
    bool staked = false;
};
Packet HandResult(Coins poolAfter, const std::array<ResultEntry, 4>& entries);
Packet BankGivenUp();

struct SettlementEntry {
    SeatMask seat = 0;
    SeatSettlement result;
};
inline constexpr std::uint8_t kMoneyCoins = 1;
Packet GameSettlement(Coins roomValue, const std::array<SettlementEntry, 4>& entries);

Packet SeatsLeft(SeatMask remaining);
inline constexpr std::uint8_t kShortageCode = 3;
Packet CoinShortage(SeatMask remaining);
Packet PlayerLeft(const QString& account);
Packet ExitNotice(const QString& text);
// A filler frame with command 0, which a client ignores; used to flood a connection.
Packet Blank();

// A chat line relayed to the table: text, target and voice phrase kept when they are sound,
// the sender's seat set by the server, everything else zero.
Packet ChatRelay(const Packet& incoming, SeatMask sender);
// The target seat of a private line, or -1 for a public one.
int ChatTarget(const Packet& chat);
// A public chat line as a client writes it: the display text (at most 100 characters) and,
// when voice is not negative, the voice phrase 'a' with that number.
Packet ChatLine(const QString& text, int voice);

// --- client to server ---

struct Login {
    QByteArray account;
    QByteArray credential;
    std::uint16_t token = 0;  // bytes 260-261, byte 260 first; meaningful in a reconnect
};
// The account (bytes 16-31) and credential (32-259) of a login or reconnect login; nothing
// when either is empty or holds a byte that is not printable ASCII.
std::optional<Login> ReadLogin(const Packet& p);

struct Stake {
    bool wholeBank = false;
    Coins amount = 0;
};
// Byte 8 = 1 takes the whole bank, byte 8 = 2 stakes bytes 12-15; anything else is nothing.
std::optional<Stake> ReadStake(const Packet& p);

// Byte 9 = 1 gives up the bank, 2 keeps it; anything else is nothing.
std::optional<bool> ReadGiveUp(const Packet& p);

// Byte 15 = 1 is ready for the next hand (true), 0 leaves the table (false); anything else is
// nothing.
std::optional<bool> ReadContinue(const Packet& p);

// Whether the three bytes before the command code are zero, as in every sound frame.
bool HeadIsZero(const Packet& p);
// Whether a chat frame carries any text.
bool HasChatText(const Packet& chat);

std::uint16_t TokenOf(const Packet& p);
void StampToken(Packet& p, std::uint16_t token);

}  // namespace kestra::server::frames
