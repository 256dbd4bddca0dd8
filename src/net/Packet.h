#pragma once
// The 272-byte frame every message between client and server travels in.

#include <array>
#include <cstddef>
#include <cstdint>

#include "net/FrameTable.h"

namespace kestra::net {

inline constexpr std::size_t kFrameSize = frames::kFrameSize;
inline constexpr std::size_t kTokenOffset = frames::kToken.offset;

// The command codes, as the frame table gives them.
namespace cmd {
using frames::CodeOf;
using frames::Sender;
inline constexpr std::uint8_t kHandStart = CodeOf(Sender::Server, "hand-start");
inline constexpr std::uint8_t kStake = CodeOf(Sender::Client, "stake");
inline constexpr std::uint8_t kHandResult = CodeOf(Sender::Server, "hand-result");
inline constexpr std::uint8_t kBankDecision = CodeOf(Sender::Client, "bank-decision");
inline constexpr std::uint8_t kSettlement = CodeOf(Sender::Server, "settlement");
inline constexpr std::uint8_t kLeaveOrContinue = CodeOf(Sender::Client, "continue");
inline constexpr std::uint8_t kLogin = CodeOf(Sender::Client, "login");
inline constexpr std::uint8_t kChat = CodeOf(Sender::Client, "chat");
inline constexpr std::uint8_t kPlayerInfo = CodeOf(Sender::Server, "player-info");
inline constexpr std::uint8_t kPlayerLeft = CodeOf(Sender::Server, "player-left");
inline constexpr std::uint8_t kExitNotice = CodeOf(Sender::Server, "exit-notice");
inline constexpr std::uint8_t kReady = CodeOf(Sender::Server, "ready");
inline constexpr std::uint8_t kKeepAlive = CodeOf(Sender::Client, "keep-alive");
inline constexpr std::uint8_t kReconnectLogin = CodeOf(Sender::Client, "reconnect-login");
inline constexpr std::uint8_t kReconnectAnswer = CodeOf(Sender::Server, "reconnect-answer");
static_assert(CodeOf(Sender::Server, "staking") == kStake &&
              CodeOf(Sender::Client, "leave") == kLeaveOrContinue &&
              CodeOf(Sender::Server, "bank-given-up") == kBankDecision &&
              CodeOf(Sender::Server, "seats-leaving") == kLeaveOrContinue &&
              CodeOf(Sender::Server, "login-answer") == kLogin &&
              CodeOf(Sender::Server, "chat") == kChat);
}  // namespace cmd

// A frame, always built from all zeros; builders set only the bytes their command needs.
struct Packet {
    std::array<std::uint8_t, kFrameSize> bytes{};

    static Packet Command(std::uint8_t code) {
        Packet p;
        p.bytes[frames::kCode.offset] = code;
        return p;
    }
    // A table-level command carries the sender's seat mask.
    static Packet FromSeat(std::uint8_t code, std::uint8_t seatMask) {
        Packet p = Command(code);
        p.bytes[frames::kSenderSeat.offset] = seatMask;
        return p;
    }

    std::uint8_t code() const { return bytes[frames::kCode.offset]; }
    // The two bytes a reconnect login echoes back.
    std::array<std::uint8_t, 2> Token() const {
        return {bytes[kTokenOffset], bytes[kTokenOffset + 1]};
    }
    std::uint8_t& operator[](std::size_t i) { return bytes.at(i); }
    std::uint8_t operator[](std::size_t i) const { return bytes.at(i); }
    const std::uint8_t* data() const { return bytes.data(); }
    std::uint8_t* data() { return bytes.data(); }

    // Writes an unsigned value most significant byte first into [offset, offset + width).
    void PutBigEndian(std::size_t offset, std::size_t width, std::uint64_t value) {
        for (std::size_t i = 0; i < width; ++i)
            bytes.at(offset + width - 1 - i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    // Writes an unsigned value least significant byte first into [offset, offset + width).
    void PutLittleEndian(std::size_t offset, std::size_t width, std::uint64_t value) {
        for (std::size_t i = 0; i < width; ++i)
            bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }

    bool operator==(const Packet&) const = default;
};

}  // namespace kestra::net
