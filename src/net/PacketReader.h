#pragma once
// The only code that reads numbers and strings out of a received frame. Every reader
// clamps its field to the frame, so no offset from a handler can read past byte 271.

#include <QString>
#include <cstddef>

#include "net/Packet.h"

namespace kestra::net {

// Unsigned value of [offset, offset + width), first byte most significant, as a double
// (exact up to 2^53).
double ReadBigEndian(const Packet& p, std::size_t offset, std::size_t width);
// Unsigned value of [offset, offset + width), first byte least significant.
double ReadLittleEndian(const Packet& p, std::size_t offset, std::size_t width);

// Each byte is one character of the local code page; stops at the first zero byte.
QString ReadBytePerChar(const Packet& p, std::size_t offset, std::size_t length);
// A byte below 128 is one character, a byte of 128 or more starts a two-byte character.
// A lead byte in the field's last byte is taken alone when lastByteAlone is set, and
// dropped otherwise.
QString ReadDoubleByteAware(const Packet& p, std::size_t offset, std::size_t length,
                            bool lastByteAlone);
// Always two bytes per character, whatever their values (ASCII pairs included).
QString ReadDoubleBytePairs(const Packet& p, std::size_t offset, std::size_t length);

}  // namespace kestra::net
