/*
 * Turns each frame the server sends into its struct from Incoming.h. Every decoder reads named
 * fields through the net::frames readers (Byte, Number, Text, Bytes). F resolves each frame and
 * field name to its field description during compilation, so decoding at run time is only plain
 * reads at fixed places. Repeated fields take an index: one read per seat, entry or staker. Seat
 * bytes go through SeatOf except where a struct keeps the whole byte, and each flag is true only
 * for its one accepted value.
 */
#include "codec/Incoming.h"

#include "net/FrameFields.h"

namespace kestra::codec {

namespace {

namespace fr = net::frames;
using fr::Byte;
using fr::Bytes;
using fr::Number;
using fr::Text;

// A field of a frame the server sends, looked up by name while compiling.
consteval const fr::Field& F(std::string_view frame, std::string_view field) {
    return fr::ServerField(frame, field);
}

// Keeps the low four bits of a seat byte and drops whatever the upper bits hold: 0x24 gives 4, and
// 0x08 gives 8.
int SeatOf(std::uint8_t byte) {
    return byte & 15;
}

}  // namespace

LoginAnswer DecodeLoginAnswer(const net::Packet& f) {
    return {Byte(f, F("login-answer", "result")), Byte(f, F("login-answer", "auto-play")),
            Byte(f, F("login-answer", "turn")), Text(f, F("login-answer", "ad"))};
}

ReconnectAnswer DecodeReconnectAnswer(const net::Packet& f) {
    return {Byte(f, F("reconnect-answer", "result"))};
}

PlayerInfo DecodePlayerInfo(const net::Packet& f) {
    constexpr std::string_view kFrame = "player-info";
    PlayerInfo info;
    info.name = Text(f, F(kFrame, "name"));
    info.face = Text(f, F(kFrame, "face"));
    // An empty face code falls back to m1, so a decoded record always names a face.
    if (info.face.isEmpty()) info.face = QStringLiteral("m1");
    info.sex = Byte(f, F(kFrame, "sex"));
    info.region = Text(f, F(kFrame, "region"));
    info.points = Number(f, F(kFrame, "points"));
    info.credit = Number(f, F(kFrame, "credit"));
    info.coins = Number(f, F(kFrame, "coins"));
    info.stat104 = Number(f, F(kFrame, "stat104"));
    info.levelName = Text(f, F(kFrame, "level"));
    info.stat128 = Number(f, F(kFrame, "stat128"));
    info.stat136 = Number(f, F(kFrame, "stat136"));
    info.stat144 = Number(f, F(kFrame, "stat144"));
    info.loginCount = Number(f, F(kFrame, "logins"));
    info.dropCount = Number(f, F(kFrame, "drops"));
    info.winCount = Number(f, F(kFrame, "wins"));
    info.lossCount = Number(f, F(kFrame, "losses"));
    info.account = Text(f, F(kFrame, "account"));
    info.title = Text(f, F(kFrame, "title"));
    info.voiceSet = Text(f, F(kFrame, "voice-set"));
    info.voiceNumber = Text(f, F(kFrame, "voice-number"));
    info.stat226 = Number(f, F(kFrame, "stat226"));
    return info;
}

PlayerArrival DecodePlayerArrival(const net::Packet& f) {
    constexpr std::string_view kFrame = "player-info";
    // The arrival is read from the same player-information frame as the record it embeds. Both
    // seat bytes are masked, the account stays as raw bytes for byte-for-byte comparison, and only
    // a ready byte of 1 counts as ready.
    return {SeatOf(Byte(f, F(kFrame, "to"))), SeatOf(Byte(f, F(kFrame, "seat"))),
            Bytes(f, F(kFrame, "account")), Byte(f, F(kFrame, "ready")) == 1, DecodePlayerInfo(f)};
}

ReadyMark DecodeReadyMark(const net::Packet& f) {
    return {Byte(f, F("ready", "ready")) == 1, Bytes(f, F("ready", "account"))};
}

HandStart DecodeHandStart(const net::Packet& f) {
    constexpr std::string_view kFrame = "hand-start";
    return {SeatOf(Byte(f, F(kFrame, "banker"))), Number(f, F(kFrame, "unit")),
            Byte(f, F(kFrame, "hand-index")), Number(f, F(kFrame, "bank")),
            Number(f, F(kFrame, "pool"))};
}

Staking DecodeStaking(const net::Packet& f) {
    Staking s;
    // All three layouts are read from the one frame whatever its phase, so both the limits and the
    // report hold values; the phase tells which part is meaningful.
    s.phase = Byte(f, F("staking", "phase"));
    for (std::size_t i = 0; i < s.limits.size(); ++i)
        s.limits[i] = {Byte(f, F("staking-opens", "staker"), i),
                       Number(f, F("staking-opens", "max"), i)};
    s.seat = SeatOf(Byte(f, F("stake-report", "seat")));
    s.kind = Byte(f, F("stake-report", "kind"));
    s.amount = Number(f, F("stake-report", "amount"));
    return s;
}

BankDecisionReport DecodeBankDecision(const net::Packet& f) {
    return {Byte(f, F("bank-given-up", "answer"))};
}

HandResult DecodeHandResult(const net::Packet& f) {
    constexpr std::string_view kFrame = "hand-result";
    HandResult r;
    r.jackpotCount = Number(f, F(kFrame, "pool"));
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        HandResult::Entry& e = r.entries[i];
        e.seat = SeatOf(Byte(f, F(kFrame, "seat"), i));
        e.balance = Number(f, F(kFrame, "balance"), i);
        e.first = Byte(f, F(kFrame, "first"), i);
        e.second = Byte(f, F(kFrame, "second"), i);
        // Only 1 marks a win and only 2 marks a staked seat; any other byte reads as false.
        e.won = Byte(f, F(kFrame, "won"), i) == 1;
        e.stake = Number(f, F(kFrame, "stake"), i);
        e.staked = Byte(f, F(kFrame, "staked"), i) == 2;
    }
    return r;
}

Settlement DecodeSettlement(const net::Packet& f) {
    constexpr std::string_view kFrame = "settlement";
    Settlement s;
    s.room = Number(f, F(kFrame, "room"));
    // A unit byte of 1 means amounts are in coins; any other value means bars.
    s.coinsUnit = Byte(f, F(kFrame, "unit")) == 1;
    for (std::size_t i = 0; i < s.rows.size(); ++i)
        s.rows[i] = {SeatOf(Byte(f, F(kFrame, "seat"), i)), Number(f, F(kFrame, "gross"), i),
                     Number(f, F(kFrame, "net"), i), Byte(f, F(kFrame, "level"), i),
                     Byte(f, F(kFrame, "outcome"), i)};
    return s;
}

SeatsLeaving DecodeSeatsLeaving(const net::Packet& f) {
    return {Byte(f, F("seats-leaving", "what")), SeatOf(Byte(f, F("seats-leaving", "remaining")))};
}

PlayerLeft DecodePlayerLeft(const net::Packet& f) {
    return {Bytes(f, F("player-left", "account"))};
}

ExitNotice DecodeExitNotice(const net::Packet& f) {
    return {Text(f, F("exit-notice", "text"))};
}

ChatMessage DecodeChat(const net::Packet& f) {
    constexpr std::string_view kFrame = "chat";
    // A sender byte of 0 masks to 0, which the struct reads as a line from the server itself.
    return {SeatOf(Byte(f, F(kFrame, "seat"))), Byte(f, F(kFrame, "voice")) == 1,
            Byte(f, F(kFrame, "target")),       Byte(f, F(kFrame, "letter")),
            Byte(f, F(kFrame, "number")),       Text(f, F(kFrame, "text"))};
}

}  // namespace kestra::codec
