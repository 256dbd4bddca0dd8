#include "net/ByteRing.h"

namespace kestra::net {

bool ByteRing::PushFrame(const Packet& frame) {
    if (Fill() + kFrame > kSize - kFrame) return false;
    for (std::uint8_t byte : frame.bytes) {
        data_[write_] = byte;
        write_ = (write_ + 1) % kSize;
    }
    return true;
}

bool ByteRing::PushByte(std::uint8_t byte) {
    data_[write_] = byte;
    write_ = (write_ + 1) % kSize;
    return write_ != read_;
}

bool ByteRing::PopFrame(Packet& frame) {
    if (!HasFrame()) return false;
    for (std::uint8_t& byte : frame.bytes) {
        byte = data_[read_];
        read_ = (read_ + 1) % kSize;
    }
    return true;
}

}  // namespace kestra::net
