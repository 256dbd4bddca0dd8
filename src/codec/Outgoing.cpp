#include "codec/Outgoing.h"

#include <cmath>

namespace kestra::codec {

namespace {

constexpr std::size_t kAccountOffset = 16;
constexpr std::size_t kCredentialOffset = 32;
constexpr int kMaxAccountChars = 16;
constexpr int kMaxCredentialChars = 228;
constexpr std::uint8_t kWholeBank = 1;
constexpr std::uint8_t kAmount = 2;
constexpr std::uint8_t kBankAnswer = 2;
constexpr std::uint8_t kGiveUp = 1;
constexpr std::uint8_t kKeep = 2;

void PutAscii(net::Packet& p, std::size_t offset, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        p[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(text[i].unicode());
}

}  // namespace

net::Packet Login(const QString& account, const QString& credential) {
    net::Packet p = net::Packet::Command(net::cmd::kLogin);
    PutAscii(p, kAccountOffset, account.left(kMaxAccountChars));
    PutAscii(p, kCredentialOffset, credential.left(kMaxCredentialChars));
    return p;
}

net::Packet ReconnectLogin(net::Packet login, std::array<std::uint8_t, 2> token) {
    login[3] = net::cmd::kReconnectLogin;
    login[net::kTokenOffset] = token[0];
    login[net::kTokenOffset + 1] = token[1];
    return login;
}

net::Packet KeepAlive(std::uint8_t seat) {
    return net::Packet::FromSeat(net::cmd::kKeepAlive, seat);
}

net::Packet StakeAmount(std::uint8_t seat, double count) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kStake, seat);
    p[8] = kAmount;
    p.PutBigEndian(12, 4, static_cast<std::uint32_t>(std::llround(count)));
    return p;
}

net::Packet StakeWholeBank(std::uint8_t seat) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kStake, seat);
    p[8] = kWholeBank;
    return p;
}

net::Packet BankDecision(std::uint8_t seat, bool keep) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kBankDecision, seat);
    p[8] = kBankAnswer;
    p[9] = keep ? kKeep : kGiveUp;
    return p;
}

net::Packet LeaveOrContinue(std::uint8_t seat, bool continuing) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kLeaveOrContinue, seat);
    p[15] = continuing ? 1 : 0;
    return p;
}

net::Packet ChatLine(std::uint8_t seat, std::uint8_t targetSeat, ChatVoice voice) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kChat, seat);
    p[9] = voice.attached ? 1 : 0;
    p[11] = targetSeat;
    p[13] = voice.letter;
    p[15] = voice.number;
    return p;
}

}  // namespace kestra::codec
