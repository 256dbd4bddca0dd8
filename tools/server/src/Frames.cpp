/*
 * Builds every frame the server sends and reads every frame a client sends, working only through
 * the named field tables of the shared frame layout. Builders start from an empty command or seat
 * frame and write each field through a few helpers. Amounts are clamped into the field's unsigned
 * range, and text is converted to GBK and cut at a character boundary so that it fits. Readers
 * take single bytes or numbers and accept only the codes listed for each field, returning nothing
 * for anything else. The token is left to TokenOf and StampToken, so building a frame never
 * touches it.
 */
#include "Frames.h"

#include <algorithm>

#include "net/FrameFields.h"
#include "text/Gbk.h"

namespace kestra::server::frames {

namespace {

namespace fr = net::frames;
using fr::Byte;
using fr::Bytes;
using fr::Number;
using fr::Put;

// Fields of the frames the server writes (S) and of those a client writes (C), by name.
consteval const fr::Field& S(std::string_view frame, std::string_view field) {
    // consteval, so a misspelt frame or field name fails the build instead of failing at run time.
    return fr::ServerField(frame, field);
}
consteval const fr::Field& C(std::string_view frame, std::string_view field) {
    return fr::ClientField(frame, field);
}

// Both shortage builders and the log's description of the coin-shortage frame depend on this code
// matching the table.
static_assert(fr::FrameOf(fr::Sender::Server, "coin-shortage").formValue == kShortageCode,
              "the frame log names the shortage the server sends");

constexpr Coins kMaxExactDouble = 1ll << 53;  // the client reads amounts into doubles

// Amounts on the wire are unsigned: clamp to the field's range (and to what a double holds)
// instead of letting a value wrap.
void PutAmount(Packet& p, const fr::Field& f, Coins value, std::size_t entry = 0) {
    // Example: a negative balance is written as 0, and a value above a 32-bit field's maximum is
    // written as that maximum. Nothing wraps around to a small number.
    const Coins highest = static_cast<Coins>(std::min(f.max, static_cast<double>(kMaxExactDouble)));
    Put(p, f, static_cast<std::uint64_t>(std::clamp<Coins>(value, 0, highest)), entry);
}

// The longest start of text, cut at a character boundary, whose GBK takes at most maxBytes
// and which has at most maxChars characters.
QString FitText(const QString& text, std::size_t maxBytes, std::size_t maxChars = SIZE_MAX) {
    // The code point that would cross either limit is not added, and the loop stops there.
    // Example: with maxBytes 5 and characters of two bytes each, the third one brings the count to
    // 6, so four bytes are kept.
    QString out;
    std::size_t bytes = 0;
    std::size_t chars = 0;
    for (char32_t cp : text::CodePoints(text)) {
        bytes += static_cast<std::size_t>(text::EncodeGbkChar(cp).size());
        // The character counter is only raised while the byte limit still holds, because of
        // short-circuit evaluation.
        if (bytes > maxBytes || ++chars > maxChars) break;
        out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

// GBK text in its field, cut at a character boundary so that it fits with `spare` bytes left;
// the rest of the field stays zero, which ends the string for the reader.
void PutText(Packet& p, const fr::Field& f, const QString& text, std::size_t spare = 0) {
    // Only the cut text is written; the bytes after it keep the zeros of the fresh frame.
    fr::PutBytes(p, f, text::ToGbk(FitText(text, f.width - spare)));
}

QString LevelName(int level) {
    static constexpr const char16_t* kDigits[] = {u"",   u"一", u"二", u"三", u"四",
                                                  u"五", u"六", u"七", u"八", u"九"};
    // Example: level 23 gives tens 2 and ones 3, so the result is the prefix, the digit for two,
    // the ten sign, the digit for three and the suffix. Level 10 skips the leading digit, because
    // tens is not above 1.
    const int tens = level / 10;
    const int ones = level % 10;
    QString name = QStringLiteral("第");
    if (tens > 1) name += QString::fromUtf16(kDigits[tens]);
    if (tens > 0) name += QStringLiteral("十");
    name += QString::fromUtf16(kDigits[ones]);
    return name + QStringLiteral("级");
}

// A field of printable ASCII ending at the first zero byte; empty when a byte is not printable.
std::optional<QByteArray> ReadAscii(const Packet& p, const fr::Field& f) {
    const QByteArray out = Bytes(p, f);
    // Space (0x20) is rejected as well. A byte of 0x80 or above is rejected whether char is signed
    // or not, because it lies outside 0x21 to 0x7E either way.
    for (char c : out)
        if (c < 0x21 || c > 0x7E) return std::nullopt;
    return out;
}

}  // namespace

int SeatOfMask(std::uint8_t byte) {
    // Only the low four bits count: 0x12 gives seat 1, while 3 (two bits set) or 0 gives -1.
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
    // Both values fill single-byte fields, so they are clamped to 0 to 255 here.
    Put(p, S("login-answer", "auto-play"), std::clamp(autoPlayThreshold, 0, 255));
    Put(p, S("login-answer", "turn"), std::clamp(turnLength, 0, 255));
    Put(p, S("login-answer", "result"), static_cast<std::uint8_t>(result));
    // Byte-per-character on the reader's side: keep the address to single bytes, one short of
    // the field so that it always ends.
    PutText(p, S("login-answer", "ad"), QString::fromLatin1(adAddress.toLatin1()), 1);
    return p;
}

Packet ReconnectAnswer(bool accepted) {
    Packet p = Packet::Command(net::cmd::kReconnectAnswer);
    Put(p, S("reconnect-answer", "result"), accepted ? 1 : 0);
    return p;
}

Packet PlayerInfo(SeatMask receiver, SeatMask seat, const Profile& who, bool ready) {
    constexpr std::string_view kFrame = "player-info";
    Packet p = Packet::FromSeat(net::cmd::kPlayerInfo, receiver);
    PutText(p, S(kFrame, "name"), ShownName(who));
    PutText(p, S(kFrame, "face"), who.face);
    Put(p, S(kFrame, "sex"), who.sex == 0 ? 0 : 1);
    PutText(p, S(kFrame, "region"), who.region);
    // Points are derived as ten per win, so 7 wins show 70; the credit rating is always 100.
    PutAmount(p, S(kFrame, "points"), 10 * who.wins);
    PutAmount(p, S(kFrame, "credit"), 100);  // credit rating
    PutAmount(p, S(kFrame, "coins"), who.coins);
    PutText(p, S(kFrame, "level"), LevelName(LevelFor(who.coins)));
    // Counters below zero are sent as 0 rather than as a huge unsigned value.
    Put(p, S(kFrame, "logins"), static_cast<std::uint32_t>(std::max(who.logins, 0)));
    Put(p, S(kFrame, "drops"), static_cast<std::uint32_t>(std::max(who.drops, 0)));
    Put(p, S(kFrame, "wins"), static_cast<std::uint32_t>(std::max(who.wins, 0)));
    Put(p, S(kFrame, "losses"), static_cast<std::uint32_t>(std::max(who.losses, 0)));
    PutText(p, S(kFrame, "account"), who.account);
    PutText(p, S(kFrame, "title"), who.title);
    Put(p, S(kFrame, "ready"), ready ? 1 : 0);
    Put(p, S(kFrame, "seat"), seat);
    return p;
}

QString ShownName(const Profile& who) {
    // PlayerInfo writes the name through this same cut, so bot chat lines prefixed with ShownName
    // match what clients display.
    return FitText(who.displayName, S("player-info", "name").width);
}

Packet ReadyMark(const QString& account) {
    Packet p = Packet::Command(net::cmd::kReady);
    Put(p, S("ready", "ready"), 1);
    PutText(p, S("ready", "account"), account);
    return p;
}

Packet HandStart(SeatMask banker, Coins stakeUnit, Coins bankCoins, Coins poolUnits,
                 int handInShuffle) {
    constexpr std::string_view kFrame = "hand-start";
    Packet p = Packet::FromSeat(net::cmd::kHandStart, banker);
    PutAmount(p, S(kFrame, "unit"), stakeUnit);  // the client holds the unit in 16 bits
    PutAmount(p, S(kFrame, "bank"), bankCoins);
    PutAmount(p, S(kFrame, "pool"), poolUnits);
    // The hand index is kept inside one shuffle, 0 to kHandsPerShuffle - 1, whatever the caller
    // passes.
    Put(p, S(kFrame, "hand-index"), std::clamp(handInShuffle, 0, kHandsPerShuffle - 1));
    return p;
}

Packet StakingOpens(const std::array<StakerLimit, 3>& stakers) {
    Packet p = Packet::Command(net::cmd::kStake);
    Put(p, S("staking-opens", "phase"), 1);
    for (std::size_t i = 0; i < stakers.size(); ++i) {
        // Entry i is the i-th staker after the banker, as Table::Limits orders them.
        Put(p, S("staking-opens", "staker"), stakers[i].seat, i);
        PutAmount(p, S("staking-opens", "max"), stakers[i].limit, i);
    }
    return p;
}

Packet StakeReport(SeatMask staker, bool wholeBank, Coins amount) {
    Packet p = Packet::FromSeat(net::cmd::kStake, staker);
    Put(p, S("stake-report", "phase"), 2);
    // Kind 1 and 2 use the same codes that ReadStake accepts from clients. No amount is written
    // for a whole-bank stake.
    Put(p, S("stake-report", "kind"), wholeBank ? 1 : 2);
    if (!wholeBank) PutAmount(p, S("stake-report", "amount"), amount);
    return p;
}

Packet HandResult(Coins poolAfter, const std::array<ResultEntry, 4>& entries) {
    constexpr std::string_view kFrame = "hand-result";
    Packet p = Packet::Command(net::cmd::kHandResult);
    PutAmount(p, S(kFrame, "pool"), poolAfter);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ResultEntry& e = entries[i];
        Put(p, S(kFrame, "seat"), e.seat, i);
        PutAmount(p, S(kFrame, "balance"), e.balance, i);
        Put(p, S(kFrame, "first"), e.hand.first, i);
        Put(p, S(kFrame, "second"), e.hand.second, i);
        // The flags use two separate encodings: won is 1 or 2, while staked is 2 or 0.
        Put(p, S(kFrame, "won"), e.won ? 1 : 2, i);
        PutAmount(p, S(kFrame, "stake"), e.stake, i);
        Put(p, S(kFrame, "staked"), e.staked ? 2 : 0, i);
    }
    return p;
}

Packet BankGivenUp() {
    Packet p = Packet::Command(net::cmd::kBankDecision);
    Put(p, S("bank-given-up", "answer"), 1);
    return p;
}

Packet GameSettlement(Coins roomValue, const std::array<SettlementEntry, 4>& entries) {
    constexpr std::string_view kFrame = "settlement";
    Packet p = Packet::Command(net::cmd::kSettlement);
    PutAmount(p, S(kFrame, "room"), roomValue);
    Put(p, S(kFrame, "unit"), kMoneyCoins);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SettlementEntry& e = entries[i];
        Put(p, S(kFrame, "seat"), e.seat, i);
        // A negative net result is clamped to 0 by PutAmount like any other amount.
        PutAmount(p, S(kFrame, "gross"), e.result.gross, i);
        PutAmount(p, S(kFrame, "net"), e.result.net, i);
        Put(p, S(kFrame, "level"), static_cast<std::uint8_t>(e.result.level), i);
        Put(p, S(kFrame, "outcome"), static_cast<std::uint8_t>(e.result.outcome), i);
    }
    return p;
}

Packet SeatsLeft(SeatMask remaining) {
    // Both this frame and CoinShortage use the same command and are told apart only by the "what"
    // byte: 1 here, kShortageCode there.
    Packet p = Packet::FromSeat(net::cmd::kLeaveOrContinue, remaining & 15);
    Put(p, S("seats-left", "what"), 1);
    return p;
}

Packet CoinShortage(SeatMask remaining) {
    Packet p = Packet::FromSeat(net::cmd::kLeaveOrContinue, remaining & 15);
    Put(p, S("coin-shortage", "what"), kShortageCode);
    return p;
}

Packet PlayerLeft(const QString& account) {
    Packet p = Packet::Command(net::cmd::kPlayerLeft);
    PutText(p, S("player-left", "account"), account);
    return p;
}

Packet ExitNotice(const QString& text) {
    Packet p = Packet::Command(net::cmd::kExitNotice);
    PutText(p, S("exit-notice", "text"), text, 1);  // one byte short, so the text always ends
    return p;
}

Packet Blank() {
    return Packet{};
}

Packet ChatRelay(const Packet& incoming, SeatMask sender) {
    Packet p = Packet::FromSeat(net::cmd::kChat, sender);
    const int target = ChatTarget(incoming);
    // A target byte that is not a one-bit seat mask gives -1, leaves the field zero, and so relays
    // the line as public.
    if (target >= 0) Put(p, S("chat", "target"), MaskOf(target));
    // Voice phrases name a sound file on the receiving side: only a small letter and a
    // number up to 100 get through.
    const std::uint8_t voice = Byte(incoming, C("chat", "voice"));
    const std::uint8_t letter = Byte(incoming, C("chat", "letter"));
    const std::uint8_t number = Byte(incoming, C("chat", "number"));
    if (voice == 1 && letter >= 'a' && letter <= 'z' && number <= 100) {
        Put(p, S("chat", "voice"), 1);
        Put(p, S("chat", "letter"), letter);
        Put(p, S("chat", "number"), number);
    }
    // A line of 100 double-byte characters fills the text field and has no terminator.
    net::frames::PutBytes(p, S("chat", "text"), Bytes(incoming, C("chat", "text")));
    return p;
}

int ChatTarget(const Packet& chat) {
    const std::uint8_t target = Byte(chat, C("chat", "target"));
    // A nonzero byte that is not a single seat bit also returns -1, the same as a public line.
    return target == 0 ? -1 : SeatOfMask(target);
}

Packet ChatLine(const QString& text, int voice) {
    Packet p = Packet::Command(net::cmd::kChat);
    if (voice >= 0) {
        Put(p, S("chat", "voice"), 1);
        Put(p, S("chat", "letter"), 'a');
        // Values above 255 are sent as 255.
        Put(p, S("chat", "number"), static_cast<std::uint8_t>(std::min(voice, 255)));
    }
    // A bot's line keeps a terminator inside the field; the chat window shows at most 100
    // characters.
    const std::size_t room = S("chat", "text").width - 1u;
    PutText(p, S("chat", "text"), FitText(text, room, 100), 1);
    return p;
}

std::optional<Login> ReadLogin(const Packet& p) {
    const auto account = ReadAscii(p, C("login", "account"));
    const auto credential = ReadAscii(p, C("login", "credential"));
    // An empty account or credential is refused here, because ReadAscii on its own accepts an
    // empty field.
    if (!account || !credential || account->isEmpty() || credential->isEmpty()) return std::nullopt;
    return Login{*account, *credential, TokenOf(p)};
}

std::optional<Stake> ReadStake(const Packet& p) {
    const std::uint8_t kind = Byte(p, C("stake", "kind"));
    if (kind == 1) return Stake{true, 0};
    // The amount is not limited here; Table::PlaceStake clamps it to the seat's stake limit.
    if (kind == 2) return Stake{false, static_cast<Coins>(Number(p, C("stake", "amount")))};
    return std::nullopt;
}

std::optional<bool> ReadGiveUp(const Packet& p) {
    const std::uint8_t answer = Byte(p, C("bank-decision", "answer"));
    if (answer == 1) return true;
    if (answer == 2) return false;
    return std::nullopt;
}

std::optional<bool> ReadContinue(const Packet& p) {
    const std::uint8_t flag = Byte(p, C("continue", "flag"));
    if (flag == 1) return true;
    // 1 and 0 are the only accepted flags; for example 2 gives nothing, and the caller decides
    // what to do then.
    if (flag == 0) return false;
    return std::nullopt;
}

bool HeadIsZero(const Packet& p) {
    return Number(p, fr::kHead) == 0;
}

bool HasChatText(const Packet& chat) {
    // Only the first byte of the text field is checked.
    return Byte(chat, S("chat", "text")) != 0;
}

std::uint16_t TokenOf(const Packet& p) {
    return static_cast<std::uint16_t>(Number(p, net::frames::kToken));
}

void StampToken(Packet& p, std::uint16_t token) {
    // Written last, by whoever sends the frame, over a frame whose token field the builders left
    // zero.
    Put(p, net::frames::kToken, token);
}

}  // namespace kestra::server::frames
