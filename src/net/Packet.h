#pragma once
// The 272-byte frame every message between client and server travels in.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestra::net {

inline constexpr std::size_t kFrameSize = 272;
inline constexpr std::size_t kTextOffset = 16;
inline constexpr std::size_t kTokenOffset = 260;

namespace cmd {
inline constexpr std::uint8_t kHandStart = 1;
inline constexpr std::uint8_t kStake = 2;
inline constexpr std::uint8_t kHandResult = 3;
inline constexpr std::uint8_t kBankDecision = 4;
inline constexpr std::uint8_t kSettlement = 9;
inline constexpr std::uint8_t kLeaveOrContinue = 16;
inline constexpr std::uint8_t kLogin = 18;
inline constexpr std::uint8_t kChat = 19;
inline constexpr std::uint8_t kPlayerInfo = 20;
inline constexpr std::uint8_t kPlayerLeft = 21;
inline constexpr std::uint8_t kExitNotice = 22;
inline constexpr std::uint8_t kReady = 23;
inline constexpr std::uint8_t kKeepAlive = 24;
inline constexpr std::uint8_t kReconnectLogin = 28;
inline constexpr std::uint8_t kReconnectAnswer = 29;
}  // namespace cmd

// A frame, always built from all zeros; builders set only the bytes their command needs.
struct Packet {
    std::array<std::uint8_t, kFrameSize> bytes{};

    static Packet Command(std::uint8_t code) {
        Packet p;
        p.bytes[3] = code;
        return p;
    }
    // A table-level command carries the sender's seat mask in byte 6.
    static Packet FromSeat(std::uint8_t code, std::uint8_t seatMask) {
        Packet p = Command(code);
        p.bytes[6] = seatMask;
        return p;
    }

    std::uint8_t code() const { return bytes[3]; }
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
