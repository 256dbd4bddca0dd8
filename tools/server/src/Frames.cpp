#include "Frames.h"

#include <algorithm>

#include "text/Gbk.h"

namespace kestra::server::frames {

namespace {

constexpr Coins kMaxBigEndian4 = 0xFFFFFFFFll;
constexpr Coins kMaxExactDouble = 1ll << 53;  // the client reads amounts into doubles

// Amounts on the wire are unsigned: clamp instead of letting a value wrap.
std::uint64_t Clamp(Coins value, Coins highest) {
    return static_cast<std::uint64_t>(std::clamp<Coins>(value, 0, highest));
}

void PutBigEndian4(Packet& p, std::size_t offset, Coins value) {
    p.PutBigEndian(offset, 4, Clamp(value, kMaxBigEndian4));
}

void PutLittleEndian8(Packet& p, std::size_t offset, Coins value) {
    p.PutLittleEndian(offset, 8, Clamp(value, kMaxExactDouble));
}

// The longest start of text, cut at a character boundary, whose GBK takes at most maxBytes
// and which has at most maxChars characters.
QString FitText(const QString& text, std::size_t maxBytes, std::size_t maxChars = SIZE_MAX) {
    QString out;
    std::size_t bytes = 0;
    std::size_t chars = 0;
    for (char32_t cp : text::CodePoints(text)) {
        bytes += static_cast<std::size_t>(text::EncodeGbkChar(cp).size());
        if (bytes > maxBytes || ++chars > maxChars) break;
        out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

// GBK text from offset, cut at a character boundary so it fits in maxBytes; the rest of the
// field stays zero, which ends the string for the reader.
void PutText(Packet& p, std::size_t offset, std::size_t maxBytes, const QString& text) {
    const QByteArray bytes = text::ToGbk(FitText(text, maxBytes));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
}

QString LevelName(int level) {
    static constexpr const char16_t* kDigits[] = {u"",   u"一", u"二", u"三", u"四",
                                                  u"五", u"六", u"七", u"八", u"九"};
    const int tens = level / 10;
    const int ones = level % 10;
    QString name = QStringLiteral("第");
    if (tens > 1) name += QString::fromUtf16(kDigits[tens]);
    if (tens > 0) name += QStringLiteral("十");
    name += QString::fromUtf16(kDigits[ones]);
    return name + QStringLiteral("级");
}

// A field of printable ASCII ending at the first zero byte; empty when a byte is not printable.
std::optional<QByteArray> ReadAscii(const Packet& p, std::size_t from, std::size_t to) {
    QByteArray out;
    for (std::size_t i = from; i < to && p[i] != 0; ++i) {
        if (p[i] < 0x21 || p[i] > 0x7E) return std::nullopt;
        out.append(static_cast<char>(p[i]));
    }
    return out;
}

}  // namespace

int SeatOfMask(std::uint8_t byte) {
    switch (byte & 15) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        default:
            return -1;
    }
}

Packet LoginAnswer(LoginResult result, int autoPlayThreshold, int turnLength,
                   const QString& adAddress) {
    Packet p = Packet::Command(net::cmd::kLogin);
    p[9] = static_cast<std::uint8_t>(std::clamp(autoPlayThreshold, 0, 255));
    p[11] = static_cast<std::uint8_t>(std::clamp(turnLength, 0, 255));
    p[15] = static_cast<std::uint8_t>(result);
    // Byte-per-character on the reader's side: keep the address to single bytes.
    PutText(p, 16, 99, QString::fromLatin1(adAddress.toLatin1()));
    return p;
}

Packet ReconnectAnswer(bool accepted) {
    Packet p = Packet::Command(net::cmd::kReconnectAnswer);
    p[15] = accepted ? 1 : 0;
    return p;
}

Packet PlayerInfo(SeatMask receiver, SeatMask seat, const Profile& who, bool ready) {
    Packet p = Packet::FromSeat(net::cmd::kPlayerInfo, receiver);
    PutText(p, 16, 32, ShownName(who));
    PutText(p, 48, 16, who.face);
    p[64] = static_cast<std::uint8_t>(who.sex == 0 ? 0 : 1);
    PutText(p, 72, 8, who.region);
    PutLittleEndian8(p, 80, 10 * who.wins);  // points
    PutLittleEndian8(p, 88, 100);            // credit rating
    PutLittleEndian8(p, 96, who.coins);
    PutText(p, 112, 16, LevelName(LevelFor(who.coins)));
    p.PutLittleEndian(152, 4, static_cast<std::uint32_t>(std::max(who.logins, 0)));
    p.PutLittleEndian(156, 4, static_cast<std::uint32_t>(std::max(who.drops, 0)));
    p.PutLittleEndian(160, 4, static_cast<std::uint32_t>(std::max(who.wins, 0)));
    p.PutLittleEndian(164, 4, static_cast<std::uint32_t>(std::max(who.losses, 0)));
    PutText(p, 168, 16, who.account);
    PutText(p, 184, 24, who.title);
    p[208] = ready ? 1 : 0;
    p[226] = seat;
    return p;
}

QString ShownName(const Profile& who) {
    return FitText(who.displayName, 32);
}

Packet ReadyMark(const QString& account) {
    Packet p = Packet::Command(net::cmd::kReady);
    p[15] = 1;
    PutText(p, 16, 16, account);
    return p;
}

Packet HandStart(SeatMask banker, Coins stakeUnit, Coins bankCoins, Coins poolUnits,
                 int handInShuffle) {
    Packet p = Packet::FromSeat(net::cmd::kHandStart, banker);
    p.PutBigEndian(8, 4, Clamp(stakeUnit, 32767));  // the client holds the unit in 16 bits
    PutLittleEndian8(p, 16, bankCoins);
    PutBigEndian4(p, 24, poolUnits);
    p[28] = static_cast<std::uint8_t>(std::clamp(handInShuffle, 0, kHandsPerShuffle - 1));
    return p;
}

Packet StakingOpens(const std::array<StakerLimit, 3>& stakers) {
    Packet p = Packet::Command(net::cmd::kStake);
    p[8] = 1;
    for (std::size_t i = 0; i < stakers.size(); ++i) {
        p[16 + 5 * i] = stakers[i].seat;
        PutBigEndian4(p, 17 + 5 * i, stakers[i].limit);
    }
    return p;
}

Packet StakeReport(SeatMask staker, bool wholeBank, Coins amount) {
    Packet p = Packet::FromSeat(net::cmd::kStake, staker);
    p[8] = 2;
    p[9] = wholeBank ? 1 : 2;
    if (!wholeBank) PutBigEndian4(p, 12, amount);
    return p;
}

Packet HandResult(Coins poolAfter, const std::array<ResultEntry, 4>& entries) {
    Packet p = Packet::Command(net::cmd::kHandResult);
    PutBigEndian4(p, 8, poolAfter);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ResultEntry& e = entries[i];
        const std::size_t b = 16 + 20 * i;
        p[b] = e.seat;
        PutLittleEndian8(p, b + 1, e.balance);
        p[b + 9] = e.hand.first;
        p[b + 10] = e.hand.second;
        p[b + 11] = e.won ? 1 : 2;
        PutBigEndian4(p, b + 12, e.stake);
        p[b + 16] = e.staked ? 2 : 0;
    }
    return p;
}

Packet BankGivenUp() {
    Packet p = Packet::Command(net::cmd::kBankDecision);
    p[9] = 1;
    return p;
}

Packet GameSettlement(Coins roomValue, const std::array<SettlementEntry, 4>& entries) {
    Packet p = Packet::Command(net::cmd::kSettlement);
    PutBigEndian4(p, 8, roomValue);
    p[15] = kMoneyCoins;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SettlementEntry& e = entries[i];
        const std::size_t b = 16 + 30 * i;
        p[b] = e.seat;
        PutLittleEndian8(p, b + 5, e.result.gross);
        PutLittleEndian8(p, b + 13, e.result.net);
        p[b + 21] = static_cast<std::uint8_t>(e.result.level);
        p[b + 22] = static_cast<std::uint8_t>(e.result.outcome);
    }
    return p;
}

Packet SeatsLeft(SeatMask remaining) {
    Packet p = Packet::FromSeat(net::cmd::kLeaveOrContinue, remaining & 15);
    p[15] = 1;
    return p;
}

Packet CoinShortage(SeatMask remaining) {
    Packet p = Packet::FromSeat(net::cmd::kLeaveOrContinue, remaining & 15);
    p[15] = kShortageCode;
    return p;
}

Packet PlayerLeft(const QString& account) {
    Packet p = Packet::Command(net::cmd::kPlayerLeft);
    PutText(p, 16, 16, account);
    return p;
}

Packet ExitNotice(const QString& text) {
    Packet p = Packet::Command(net::cmd::kExitNotice);
    PutText(p, 16, 199, text);  // one byte short of the field, so the text always ends
    return p;
}

Packet Blank() {
    return Packet{};
}

Packet ChatRelay(const Packet& incoming, SeatMask sender) {
    Packet p = Packet::FromSeat(net::cmd::kChat, sender);
    const int target = ChatTarget(incoming);
    if (target >= 0) p[11] = MaskOf(target);
    // Voice phrases name a sound file on the receiving side: only a small letter and a
    // number up to 100 get through.
    if (incoming[9] == 1 && incoming[13] >= 'a' && incoming[13] <= 'z' && incoming[15] <= 100) {
        p[9] = 1;
        p[13] = incoming[13];
        p[15] = incoming[15];
    }
    // The text field is bytes 16 to 215: a line of 100 double-byte characters fills it and
    // has no terminator.
    for (std::size_t i = 16; i < 216 && incoming[i] != 0; ++i) p[i] = incoming[i];
    return p;
}

int ChatTarget(const Packet& chat) {
    return chat[11] == 0 ? -1 : SeatOfMask(chat[11]);
}

Packet ChatLine(const QString& text, int voice) {
    Packet p = Packet::Command(net::cmd::kChat);
    if (voice >= 0) {
        p[9] = 1;
        p[13] = 'a';
        p[15] = static_cast<std::uint8_t>(std::min(voice, 255));
    }
    // A bot's line keeps a terminator inside the field; the chat window shows at most 100
    // characters.
    PutText(p, 16, 199, FitText(text, 199, 100));
    return p;
}

std::optional<Login> ReadLogin(const Packet& p) {
    const auto account = ReadAscii(p, 16, 32);
    const auto credential = ReadAscii(p, 32, net::kTokenOffset);
    if (!account || !credential || account->isEmpty() || credential->isEmpty()) return std::nullopt;
    return Login{*account, *credential, TokenOf(p)};
}

std::optional<Stake> ReadStake(const Packet& p) {
    if (p[8] == 1) return Stake{true, 0};
    if (p[8] == 2)
        return Stake{false, static_cast<Coins>(p[12]) << 24 | static_cast<Coins>(p[13]) << 16 |
                                static_cast<Coins>(p[14]) << 8 | static_cast<Coins>(p[15])};
    return std::nullopt;
}

std::optional<bool> ReadGiveUp(const Packet& p) {
    if (p[9] == 1) return true;
    if (p[9] == 2) return false;
    return std::nullopt;
}

std::uint16_t TokenOf(const Packet& p) {
    return static_cast<std::uint16_t>(p[net::kTokenOffset] << 8 | p[net::kTokenOffset + 1]);
}

void StampToken(Packet& p, std::uint16_t token) {
    p[net::kTokenOffset] = static_cast<std::uint8_t>(token >> 8);
    p[net::kTokenOffset + 1] = static_cast<std::uint8_t>(token & 0xFF);
}

}  // namespace kestra::server::frames
