#pragma once
// Reading, writing, printing and checking a frame's fields as the frame table lays them out.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "net/FrameTable.h"
#include "net/Packet.h"

namespace kestra::net::frames {

// The value of a number, seat or amount field (of the given entry), unsigned.
double Number(const Packet& p, const Field& f, std::size_t entry = 0);
// A byte field (or the first byte of a wider one) of the given entry.
std::uint8_t Byte(const Packet& p, const Field& f, std::size_t entry = 0);
// A text field in its own reading.
QString Text(const Packet& p, const Field& f);
// A text field's bytes up to its first zero, as they are (accounts compare byte for byte).
QByteArray Bytes(const Packet& p, const Field& f);

// Writes an unsigned value into a number, seat or amount field in its byte order; the bits
// beyond the field's width are dropped.
void Put(Packet& p, const Field& f, std::uint64_t value, std::size_t entry = 0);
// Writes bytes into a text field from its start, cut to the field; the rest stays as it was.
void PutBytes(Packet& p, const Field& f, const QByteArray& bytes);

// The table's entry for a frame from this sender, in its form; nothing for a code the table
// does not hold.
const Frame* FrameFor(Sender sender, const Packet& p);

// A frame of this table entry with its code set and every other byte zero.
Packet Blank(const Frame& frame);

// The frame's fields by name, for example "hand-start banker=1 unit=100 bank=5000 pool=80
// hand-index=0"; repeated entries print entry by entry ("staker:max=4:100,1:300"), GBK texts
// quoted, secrets as "***". A code the table does not hold reads "unknown" ("blank" for 0).
QString Describe(Sender sender, const Packet& p);

// A field of a received frame whose value lies outside what the table accepts.
struct Violation {
    const Frame* frame = nullptr;
    const Field* field = nullptr;
    std::size_t entry = 0;
    double value = 0;
};
// The first field of a frame from this sender outside its range; nothing when every field that
// applies to the frame's form holds an accepted value (or the table does not know the code).
std::optional<Violation> Check(Sender sender, const Packet& p);

}  // namespace kestra::net::frames
