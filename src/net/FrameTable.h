#pragma once
// Every frame of the protocol as data: for each command, who sends it and its fields with
// offset, width, byte order, kind and the values the receiver accepts. The command codes, the
// client's decoders and encoders, the reference server's frames, the frame logs, the test
// builders and the validation of what arrives all read their layout from here, and nothing
// else writes an offset of a frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kestra::net::frames {

// Who writes the frame: the server (the client reads it) or the client.
enum class Sender : std::uint8_t { Server, Client };
enum class Order : std::uint8_t { Single, Big, Little };
enum class Kind : std::uint8_t { Number, SeatMask, Text, Amount };
// How a text field is read (all stop at their first zero byte or the field's end).
enum class Reading : std::uint8_t {
    None,
    BytePerChar,           // each byte one character
    DoubleByteAware,       // a byte of 128 or more starts a two-byte character
    DoubleByteAwareAlone,  // the same, and a lead byte in the last byte counts alone
    Pairs,                 // always two bytes a character
};

inline constexpr double kByteMax = 255;
inline constexpr double kU16Max = 65535;
inline constexpr double kU32Max = 4294967295.0;
inline constexpr double kU64Max = 18446744073709551615.0;

struct Field {
    std::string_view name;
    std::uint16_t offset = 0;
    std::uint16_t width = 1;
    Order order = Order::Single;
    Kind kind = Kind::Number;
    Reading reading = Reading::None;
    double min = 0;
    double max = kByteMax;
    // A field repeated in entries: entry i starts stride bytes after entry i - 1.
    std::uint8_t count = 1;
    std::uint16_t stride = 0;
    // A field that belongs to one form of its command only: it applies when the byte at
    // whenOffset holds whenValue (whenOffset 0: always).
    std::uint16_t whenOffset = 0;
    std::uint8_t whenValue = 0;
    // Never shown in a log (the login's credential).
    bool secret = false;

    constexpr std::size_t At(std::size_t entry = 0) const { return offset + stride * entry; }
    constexpr bool Applies(std::uint8_t selector) const {
        return whenOffset == 0 || selector == whenValue;
    }
};

struct Frame {
    std::string_view name;
    std::uint8_t code = 0;
    Sender sender = Sender::Server;
    std::span<const Field> fields;
    // One form of a command: the byte at formOffset holds formValue (formOffset 0: any).
    std::uint16_t formOffset = 0;
    std::uint8_t formValue = 0;
};

inline constexpr std::size_t kFrameSize = 272;

// What every frame carries: three zero bytes, the command code and the server's token.
inline constexpr Field kHead{"head", 0, 3, Order::Big};
inline constexpr Field kCode{"code", 3};
inline constexpr Field kToken{"token", 260, 2, Order::Big, Kind::Number, Reading::None, 0, kU16Max};
// The sender's seat in a table-level command.
inline constexpr Field kSenderSeat{"seat", 6, 1, Order::Single, Kind::SeatMask};

namespace layout {

using O = Order;
using K = Kind;
using R = Reading;

constexpr Field Byte(std::string_view name, std::uint16_t offset, double min = 0,
                     double max = kByteMax) {
    return {name, offset, 1, O::Single, K::Number, R::None, min, max};
}
constexpr Field Seat(std::string_view name, std::uint16_t offset) {
    return {name, offset, 1, O::Single, K::SeatMask};
}
constexpr Field Big(std::string_view name, std::uint16_t offset, std::uint16_t width,
                    double max = kU32Max) {
    return {name, offset, width, O::Big, K::Amount, R::None, 0, max};
}
constexpr Field Little(std::string_view name, std::uint16_t offset, std::uint16_t width,
                       Kind kind = K::Amount) {
    return {name, offset, width, O::Little, kind, R::None, 0, width == 8 ? kU64Max : kU32Max};
}
constexpr Field Text(std::string_view name, std::uint16_t offset, std::uint16_t width,
                     Reading reading) {
    return {name, offset, width, O::Single, K::Text, reading, 0, 0};
}
constexpr Field Entries(Field f, std::uint8_t count, std::uint16_t stride) {
    f.count = count;
    f.stride = stride;
    return f;
}
constexpr Field When(Field f, std::uint16_t offset, std::uint8_t value) {
    f.whenOffset = offset;
    f.whenValue = value;
    return f;
}
constexpr Field Secret(Field f) {
    f.secret = true;
    return f;
}

// --- server to client ---

inline constexpr Field kLoginAnswer[] = {
    Byte("result", 15),  // 1 accepted, 2 cannot start, anything else refused
    Byte("auto-play", 9),
    Byte("turn", 11),
    Text("ad", 16, 100, R::BytePerChar),
};
inline constexpr Field kReconnectAnswer[] = {
    Byte("result", 15),  // 1 accepted, anything else refused
};
inline constexpr Field kPlayerInfo[] = {
    Seat("to", 6),  // the receiving client's own seat
    Text("name", 16, 32, R::DoubleByteAwareAlone),
    Text("face", 48, 16, R::BytePerChar),
    Byte("sex", 64),
    Text("region", 72, 8, R::Pairs),
    Little("points", 80, 8),
    Little("credit", 88, 8),
    Little("coins", 96, 8),
    Little("stat104", 104, 8),
    Text("level", 112, 16, R::Pairs),
    Little("stat128", 128, 8),
    Little("stat136", 136, 8),
    Little("stat144", 144, 8),
    Little("logins", 152, 4, K::Number),
    Little("drops", 156, 4, K::Number),
    Little("wins", 160, 4, K::Number),
    Little("losses", 164, 4, K::Number),
    Text("account", 168, 16, R::BytePerChar),
    Text("title", 184, 24, R::Pairs),
    Byte("ready", 208),  // 1 ready
    Text("voice-set", 210, 8, R::BytePerChar),
    Text("voice-number", 218, 8, R::BytePerChar),
    Seat("seat", 226),  // the described player's seat, the first byte of stat226
    Little("stat226", 226, 8),
};
inline constexpr Field kReadyMark[] = {
    Byte("ready", 15),  // 1 ready; other values mark nobody
    Text("account", 16, 16, R::BytePerChar),
};
inline constexpr std::uint8_t kHandsPerWall = 5;  // a wall of five groups of eight tiles
inline constexpr double kMaxStakeUnit = 32767;    // the stake unit is a 16-bit value
inline constexpr Field kHandStart[] = {
    Seat("banker", 6),
    Big("unit", 8, 4, kMaxStakeUnit),
    Little("bank", 16, 8),
    Big("pool", 24, 4),
    Byte("hand-index", 28, 0, kHandsPerWall - 1),  // the hand within the shuffle, from 0
};
// Command 2 from the server: byte 8 says whether staking opens (1) or a stake is reported (2).
inline constexpr Field kPhase = Byte("phase", 8);
inline constexpr Field kStakingOpens[] = {
    Entries(Seat("staker", 16), 3, 5),  // the whole byte is compared
    Entries(Big("max", 17, 4), 3, 5),
    kPhase,
};
inline constexpr Field kStakeReport[] = {
    Seat("seat", 6),
    When(Big("amount", 12, 4), 9, 2),
    Byte("kind", 9),  // 1 the whole bank, 2 an amount
    kPhase,
};
inline constexpr Field kStakingOther[] = {kPhase};
inline constexpr double kHighestTile = 9;  // 0 the white board, 1 to 9 the dots
inline constexpr Field kHandResult[] = {
    Big("pool", 8, 4),
    Entries(Seat("seat", 16), 4, 20),
    Entries(Little("balance", 17, 8), 4, 20),
    Entries(Byte("first", 25, 0, kHighestTile), 4, 20),
    Entries(Byte("second", 26, 0, kHighestTile), 4, 20),
    Entries(Byte("won", 27), 4, 20),  // 1 won, anything else lost
    Entries(Big("stake", 28, 4), 4, 20),
    Entries(Byte("staked", 32), 4, 20),  // 2 staked in this hand
};
inline constexpr Field kBankGivenUp[] = {
    Byte("answer", 9),  // 1 the banker gives the bank up
};
inline constexpr Field kSettlement[] = {
    Big("room", 8, 4),
    Byte("unit", 15),  // 1 coins, anything else bars
    Entries(Seat("seat", 16), 4, 30),
    Entries(Little("gross", 21, 8), 4, 30),
    Entries(Little("net", 29, 8), 4, 30),
    Entries(Byte("level", 37), 4, 30),    // 1 to 40 named; others leave the label
    Entries(Byte("outcome", 38), 4, 30),  // 1 won, 2 lost, anything else no result
};
// Command 16 from the server: byte 15 is 1 when seats have left, 0 and 2 are ignored, and
// anything else means coins ran short (the server sends 3).
inline constexpr Field kSeatsLeaving[] = {
    Seat("remaining", 6),
    Byte("what", 15),
};
inline constexpr Field kPlayerLeft[] = {
    Text("account", 16, 16, R::BytePerChar),
};
inline constexpr Field kExitNotice[] = {
    Text("text", 16, 200, R::DoubleByteAware),
};
inline constexpr Field kChatIn[] = {
    Seat("seat", 6),  // 0: a line from the server itself
    Byte("voice", 9),
    Seat("target", 11),
    Byte("letter", 13),
    Byte("number", 15),
    Text("text", 16, 200, R::DoubleByteAwareAlone),
};

// --- client to server ---

inline constexpr Field kLogin[] = {
    Text("account", 16, 16, R::BytePerChar),
    Secret(Text("credential", 32, 228, R::BytePerChar)),
    kToken,
};
inline constexpr Field kKeepAlive[] = {kSenderSeat};
inline constexpr Field kStake[] = {
    kSenderSeat,
    Byte("kind", 8),  // 1 the whole bank, 2 an amount
    When(Big("amount", 12, 4), 8, 2),
};
inline constexpr Field kBankDecision[] = {
    kSenderSeat, Byte("kind", 8),  // always 2
    Byte("answer", 9),             // 1 give up, 2 keep
};
inline constexpr Field kLeaveOrContinue[] = {
    kSenderSeat, Byte("flag", 15),  // 0 leaving the table, 1 ready for the next hand
};
inline constexpr Field kChatOut[] = {
    kSenderSeat,        Byte("voice", 9),   Seat("target", 11),
    Byte("letter", 13), Byte("number", 15), Text("text", 16, 200, R::DoubleByteAwareAlone),
};

}  // namespace layout

// A command whose forms differ has one entry per form, each naming the byte that tells them
// apart; an entry without a form takes the values no form before it claims.
inline constexpr Frame kFrames[] = {
    {"login-answer", 18, Sender::Server, layout::kLoginAnswer},
    {"reconnect-answer", 29, Sender::Server, layout::kReconnectAnswer},
    {"player-info", 20, Sender::Server, layout::kPlayerInfo},
    {"ready", 23, Sender::Server, layout::kReadyMark},
    {"hand-start", 1, Sender::Server, layout::kHandStart},
    {"staking-opens", 2, Sender::Server, layout::kStakingOpens, 8, 1},
    {"stake-report", 2, Sender::Server, layout::kStakeReport, 8, 2},
    {"staking", 2, Sender::Server, layout::kStakingOther},
    {"hand-result", 3, Sender::Server, layout::kHandResult},
    {"bank-given-up", 4, Sender::Server, layout::kBankGivenUp},
    {"settlement", 9, Sender::Server, layout::kSettlement},
    {"seats-left", 16, Sender::Server, layout::kSeatsLeaving, 15, 1},
    {"coin-shortage", 16, Sender::Server, layout::kSeatsLeaving, 15, 3},
    {"seats-leaving", 16, Sender::Server, layout::kSeatsLeaving},
    {"player-left", 21, Sender::Server, layout::kPlayerLeft},
    {"exit-notice", 22, Sender::Server, layout::kExitNotice},
    {"chat", 19, Sender::Server, layout::kChatIn},
    {"login", 18, Sender::Client, layout::kLogin},
    {"reconnect-login", 28, Sender::Client, layout::kLogin},
    {"keep-alive", 24, Sender::Client, layout::kKeepAlive},
    {"stake", 2, Sender::Client, layout::kStake},
    {"bank-decision", 4, Sender::Client, layout::kBankDecision},
    {"leave", 16, Sender::Client, layout::kLeaveOrContinue, 15, 0},
    {"continue", 16, Sender::Client, layout::kLeaveOrContinue, 15, 1},
    {"seat-flag", 16, Sender::Client, layout::kLeaveOrContinue},
    {"chat", 19, Sender::Client, layout::kChatOut},
};

// The table's entry for a frame from this sender with this code whose form byte (at the
// entry's formOffset) is read by formByte; nothing for a code the table does not hold.
template <typename FormByte>
constexpr const Frame* Find(Sender sender, std::uint8_t code, FormByte formByte) {
    for (const Frame& f : kFrames)
        if (f.sender == sender && f.code == code &&
            (f.formOffset == 0 || formByte(f.formOffset) == f.formValue))
            return &f;
    return nullptr;
}

namespace detail {
// Reached only while compiling a lookup that names no frame or field: the build fails there.
inline void NoSuchFrameOrField() {}
}  // namespace detail

consteval const Frame& FrameOf(Sender sender, std::string_view frame) {
    for (const Frame& f : kFrames)
        if (f.sender == sender && f.name == frame) return f;
    detail::NoSuchFrameOrField();
    return kFrames[0];
}
consteval std::uint8_t CodeOf(Sender sender, std::string_view frame) {
    return FrameOf(sender, frame).code;
}
// A field of a frame by name, checked while compiling.
consteval const Field& FieldOf(Sender sender, std::string_view frame, std::string_view field) {
    for (const Field& f : FrameOf(sender, frame).fields)
        if (f.name == field) return f;
    detail::NoSuchFrameOrField();
    return kCode;
}
// Shorthands for the two directions.
consteval const Field& ServerField(std::string_view frame, std::string_view field) {
    return FieldOf(Sender::Server, frame, field);
}
consteval const Field& ClientField(std::string_view frame, std::string_view field) {
    return FieldOf(Sender::Client, frame, field);
}

// Every field lies inside the frame, past the command code and short of the token (the token
// itself aside), and entries stay inside the frame too.
consteval bool FieldsFit() {
    for (const Frame& frame : kFrames)
        for (const Field& f : frame.fields) {
            const std::size_t last = f.At(f.count - 1u) + f.width;
            if (f.offset < 4 || last > kFrameSize) return false;
            if (f.name != kToken.name && last > kToken.offset) return false;
        }
    return true;
}
static_assert(FieldsFit(), "a field of the frame table lies outside its frame");

}  // namespace kestra::net::frames
