#pragma once
// Every frame the client writes, each built here and nowhere else. A table-level command
// carries the sender's seat mask.

#include <QString>
#include <array>
#include <cstdint>

#include "net/Packet.h"

namespace kestra::codec {

// 18: the login, the account from byte 16 and the credential from byte 32, one byte per
// character (16 and 228 characters at most).
net::Packet Login(const QString& account, const QString& credential);
// 28: the same frame as a reconnect login, carrying the token of the last frame processed.
net::Packet ReconnectLogin(net::Packet login, std::array<std::uint8_t, 2> token);
// 24: the keep-alive.
net::Packet KeepAlive(std::uint8_t seat);
// 2: a stake of `count` units.
net::Packet StakeAmount(std::uint8_t seat, double count);
// 2: taking the whole bank.
net::Packet StakeWholeBank(std::uint8_t seat);
// 4: the banker keeps the bank or gives it up.
net::Packet BankDecision(std::uint8_t seat, bool keep);
// 16: leaving the table, or continuing with the next game.
net::Packet LeaveOrContinue(std::uint8_t seat, bool continuing);

// 19: a chat line; its text is added from byte 16 as the frame is queued (codec/SendChat). A
// private line names its addressee's seat; a voice phrase carries its letter and number.
struct ChatVoice {
    bool attached = false;
    std::uint8_t letter = 0;
    std::uint8_t number = 0;
};
net::Packet ChatLine(std::uint8_t seat, std::uint8_t targetSeat, ChatVoice voice = {});
// Addresses a chat line to a seat once its text says it is private.
void SetChatTarget(net::Packet& chat, std::uint8_t targetSeat);

}  // namespace kestra::codec
