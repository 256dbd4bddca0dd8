#include "net/ByteRing.h"

#include <algorithm>
#include <cstring>

namespace kestra::net {

namespace {

// Copies n bytes into the ring at index at, wrapping at the end; frames queued and taken whole
// never wrap, but received bytes can leave the write index anywhere.
void CopyIn(std::array<std::uint8_t, ByteRing::kSize>& ring, int at, const std::uint8_t* from,
            int n) {
    const int first = std::min(n, ByteRing::kSize - at);
    std::memcpy(ring.data() + at, from, static_cast<std::size_t>(first));
    std::memcpy(ring.data(), from + first, static_cast<std::size_t>(n - first));
}

void CopyOut(const std::array<std::uint8_t, ByteRing::kSize>& ring, int at, std::uint8_t* to,
             int n) {
    const int first = std::min(n, ByteRing::kSize - at);
    std::memcpy(to, ring.data() + at, static_cast<std::size_t>(first));
    std::memcpy(to + first, ring.data(), static_cast<std::size_t>(n - first));
}

}  // namespace

bool ByteRing::PushFrame(const Packet& frame) {
    if (Fill() + kFrame > kSize - kFrame) return false;
    CopyIn(data_, write_, frame.data(), kFrame);
    write_ = (write_ + kFrame) % kSize;
    return true;
}

bool ByteRing::PushByte(std::uint8_t byte) {
    data_[write_] = byte;
    write_ = (write_ + 1) % kSize;
    return write_ != read_;
}

bool ByteRing::PopFrame(Packet& frame) {
    if (!HasFrame()) return false;
    CopyOut(data_, read_, frame.data(), kFrame);
    read_ = (read_ + kFrame) % kSize;
    return true;
}

}  // namespace kestra::net
