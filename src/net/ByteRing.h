#pragma once
// A fixed ring of exactly 128 frames. Frames go in and out whole, except that received bytes
// arrive one by one.

#include <array>
#include <cstdint>

#include "net/Packet.h"

namespace kestra::net {

class ByteRing {
public:
    static constexpr int kSize = 34816;  // 128 frames
    static constexpr int kFrame = static_cast<int>(kFrameSize);

    int Fill() const { return (write_ + kSize - read_) % kSize; }
    bool HasFrame() const { return Fill() >= kFrame; }
    int writeIndex() const { return write_; }
    int readIndex() const { return read_; }

    // Queues a whole frame. A full ring would read as empty, so the 128th frame is refused
    // (false) and the ring stays as it was.
    bool PushFrame(const Packet& frame);
    // Stores one received byte; false when the write index has caught up with the read index,
    // which means the ring overflowed.
    bool PushByte(std::uint8_t byte);
    // Takes the next whole frame off the ring; false when less than a frame is queued.
    bool PopFrame(Packet& frame);
    void Clear() { write_ = read_ = 0; }
    // Drops every whole frame waiting and keeps the bytes of a frame still arriving, so that
    // the stream is cut at the same places afterwards.
    void DropWholeFrames() { read_ = (read_ + Fill() / kFrame * kFrame) % kSize; }

private:
    std::array<std::uint8_t, kSize> data_{};
    int write_ = 0;
    int read_ = 0;
};

}  // namespace kestra::net
