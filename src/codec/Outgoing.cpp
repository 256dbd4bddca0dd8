/*
 * Builds each frame the client sends. The login is filled from text, and each table command starts
 * from net::Packet::FromSeat with its named fields written through F, which resolves client frame
 * fields during compilation. Every builder returns a finished packet except the chat line, whose
 * text codec::SendPacket writes later. ReconnectLogin reuses the kept login frame instead of
 * building a new one.
 */
#include "codec/Outgoing.h"

#include <cmath>

#include "net/FrameFields.h"

namespace kestra::codec {

namespace {

namespace fr = net::frames;

// A field of a frame the client writes, looked up by name while compiling.
consteval const fr::Field& F(std::string_view frame, std::string_view field) {
    return fr::ClientField(frame, field);
}

constexpr int kMaxAccountChars = 16;
constexpr int kMaxCredentialChars = 228;
constexpr std::uint8_t kWholeBank = 1;
constexpr std::uint8_t kAmount = 2;
constexpr std::uint8_t kBankAnswer = 2;
constexpr std::uint8_t kGiveUp = 1;
constexpr std::uint8_t kKeep = 2;

// One byte per character: the low byte of each character's code.
QByteArray Ascii(const QString& text) {
    QByteArray out;
    // A character wider than one byte loses its high byte: U+00E9 becomes 0xE9, and U+4E2D becomes
    // 0x2D.
    for (QChar c : text) out.append(static_cast<char>(c.unicode() & 0xFF));
    return out;
}

}  // namespace

net::Packet Login(const QString& account, const QString& credential) {
    net::Packet p = net::Packet::Command(net::cmd::kLogin);
    // Text is cut to its limit before conversion, so a 20-character account sends its first 16.
    fr::PutBytes(p, F("login", "account"), Ascii(account.left(kMaxAccountChars)));
    fr::PutBytes(p, F("login", "credential"), Ascii(credential.left(kMaxCredentialChars)));
    return p;
}

net::Packet ReconnectLogin(net::Packet login, std::array<std::uint8_t, 2> token) {
    // The login is taken by value, so overwriting its command byte and adding the token leave the
    // caller's kept login unchanged.
    login[fr::kCode.offset] = net::cmd::kReconnectLogin;
    // The two token bytes form one big-endian number: {1, 2} gives 258.
    fr::Put(login, F("reconnect-login", "token"),
            static_cast<std::uint64_t>(token[0] << 8 | token[1]));
    return login;
}

net::Packet KeepAlive(std::uint8_t seat) {
    return net::Packet::FromSeat(net::cmd::kKeepAlive, seat);
}

net::Packet StakeAmount(std::uint8_t seat, double count) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kStake, seat);
    fr::Put(p, F("stake", "kind"), kAmount);
    // The count is rounded to the nearest whole unit, with halves going away from zero: 2.5 sends
    // 3.
    fr::Put(p, F("stake", "amount"), static_cast<std::uint32_t>(std::llround(count)));
    return p;
}

net::Packet StakeWholeBank(std::uint8_t seat) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kStake, seat);
    fr::Put(p, F("stake", "kind"), kWholeBank);
    return p;
}

net::Packet BankDecision(std::uint8_t seat, bool keep) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kBankDecision, seat);
    fr::Put(p, F("bank-decision", "kind"), kBankAnswer);
    fr::Put(p, F("bank-decision", "answer"), keep ? kKeep : kGiveUp);
    return p;
}

net::Packet LeaveOrContinue(std::uint8_t seat, bool continuing) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kLeaveOrContinue, seat);
    fr::Put(p, F("continue", "flag"), continuing ? 1 : 0);
    return p;
}

net::Packet ChatLine(std::uint8_t seat, std::uint8_t targetSeat, ChatVoice voice) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kChat, seat);
    fr::Put(p, F("chat", "voice"), voice.attached ? 1 : 0);
    // The target goes through SetChatTarget, so a later readdressing writes the same field.
    SetChatTarget(p, targetSeat);
    fr::Put(p, F("chat", "letter"), voice.letter);
    fr::Put(p, F("chat", "number"), voice.number);
    return p;
}

void SetChatTarget(net::Packet& chat, std::uint8_t targetSeat) {
    fr::Put(chat, F("chat", "target"), targetSeat);
}

}  // namespace kestra::codec
