#include "codec/Incoming.h"

#include "net/PacketReader.h"

namespace kestra::codec {

namespace {

using net::ReadBigEndian;
using net::ReadBytePerChar;
using net::ReadDoubleByteAware;
using net::ReadDoubleBytePairs;
using net::ReadLittleEndian;

constexpr std::size_t kAccountLength = 16;
constexpr std::size_t kResultEntrySize = 20;
constexpr std::size_t kSettlementRowSize = 30;
constexpr std::size_t kLimitSize = 5;

int SeatOf(std::uint8_t byte) {
    return byte & 15;
}

QByteArray AccountBytes(const net::Packet& frame, std::size_t offset) {
    QByteArray account;
    for (std::size_t i = offset; i < offset + kAccountLength && i < net::kFrameSize; ++i) {
        if (frame[i] == 0) break;
        account.append(static_cast<char>(frame[i]));
    }
    return account;
}

}  // namespace

LoginAnswer DecodeLoginAnswer(const net::Packet& f) {
    return {f[15], f[9], f[11], ReadBytePerChar(f, 16, 100)};
}

ReconnectAnswer DecodeReconnectAnswer(const net::Packet& f) {
    return {f[15]};
}

PlayerInfo DecodePlayerInfo(const net::Packet& f) {
    PlayerInfo info;
    info.name = ReadDoubleByteAware(f, 16, 32, true);
    info.face = ReadBytePerChar(f, 48, 16);
    if (info.face.isEmpty()) info.face = QStringLiteral("m1");
    info.sex = f[64];
    info.region = ReadDoubleBytePairs(f, 72, 8);
    info.points = ReadLittleEndian(f, 80, 8);
    info.credit = ReadLittleEndian(f, 88, 8);
    info.coins = ReadLittleEndian(f, 96, 8);
    info.stat104 = ReadLittleEndian(f, 104, 8);
    info.levelName = ReadDoubleBytePairs(f, 112, 16);
    info.stat128 = ReadLittleEndian(f, 128, 8);
    info.stat136 = ReadLittleEndian(f, 136, 8);
    info.stat144 = ReadLittleEndian(f, 144, 8);
    info.loginCount = ReadLittleEndian(f, 152, 4);
    info.dropCount = ReadLittleEndian(f, 156, 4);
    info.winCount = ReadLittleEndian(f, 160, 4);
    info.lossCount = ReadLittleEndian(f, 164, 4);
    info.account = ReadBytePerChar(f, 168, 16);
    info.title = ReadDoubleBytePairs(f, 184, 24);
    info.voiceSet = ReadBytePerChar(f, 210, 8);
    info.voiceNumber = ReadBytePerChar(f, 218, 8);
    info.stat226 = ReadLittleEndian(f, 226, 8);
    return info;
}

PlayerArrival DecodePlayerArrival(const net::Packet& f) {
    return {SeatOf(f[6]), SeatOf(f[226]), AccountBytes(f, 168), f[208] == 1, DecodePlayerInfo(f)};
}

ReadyMark DecodeReadyMark(const net::Packet& f) {
    return {f[15] == 1, AccountBytes(f, 16)};
}

HandStart DecodeHandStart(const net::Packet& f) {
    return {SeatOf(f[6]), ReadBigEndian(f, 8, 4), f[28], ReadLittleEndian(f, 16, 8),
            ReadBigEndian(f, 24, 4)};
}

Staking DecodeStaking(const net::Packet& f) {
    Staking s;
    s.phase = f[8];
    for (std::size_t i = 0; i < s.limits.size(); ++i) {
        const std::size_t at = 16 + kLimitSize * i;
        s.limits[i] = {f[at], ReadBigEndian(f, at + 1, 4)};
    }
    s.seat = SeatOf(f[6]);
    s.kind = f[9];
    s.amount = ReadBigEndian(f, 12, 4);
    return s;
}

BankDecision DecodeBankDecision(const net::Packet& f) {
    return {f[9]};
}

HandResult DecodeHandResult(const net::Packet& f) {
    HandResult r;
    r.jackpotCount = ReadBigEndian(f, 8, 4);
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        const std::size_t at = 16 + kResultEntrySize * i;
        HandResult::Entry& e = r.entries[i];
        e.seat = SeatOf(f[at]);
        e.balance = ReadLittleEndian(f, at + 1, 8);
        e.first = f[at + 9];
        e.second = f[at + 10];
        e.won = f[at + 11] == 1;
        e.stake = ReadBigEndian(f, at + 12, 4);
        e.staked = f[at + 16] == 2;
    }
    return r;
}

Settlement DecodeSettlement(const net::Packet& f) {
    Settlement s;
    s.room = ReadBigEndian(f, 8, 4);
    s.coinsUnit = f[15] == 1;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const std::size_t b = 16 + kSettlementRowSize * i;
        s.rows[i] = {SeatOf(f[b]), ReadLittleEndian(f, b + 5, 8), ReadLittleEndian(f, b + 13, 8),
                     f[b + 21], f[b + 22]};
    }
    return s;
}

SeatsLeaving DecodeSeatsLeaving(const net::Packet& f) {
    return {f[15], SeatOf(f[6])};
}

PlayerLeft DecodePlayerLeft(const net::Packet& f) {
    return {AccountBytes(f, 16)};
}

ExitNotice DecodeExitNotice(const net::Packet& f) {
    return {ReadDoubleByteAware(f, 16, 200, false)};
}

ChatMessage DecodeChat(const net::Packet& f) {
    return {SeatOf(f[6]), f[9] == 1, f[11], f[13], f[15], ReadDoubleByteAware(f, 16, 200, true)};
}

}  // namespace kestra::codec
