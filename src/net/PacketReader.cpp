#include "net/PacketReader.h"

#include <algorithm>

#include "text/Gbk.h"

namespace kestra::net {

namespace {

// The end of a field, never past the frame.
std::size_t FieldEnd(std::size_t offset, std::size_t length) {
    return std::min(kFrameSize, std::min(offset, kFrameSize) + length);
}

// One character of the code page from count bytes. A lone lead byte, which the decoder holds
// back waiting for its second byte, still makes a character, and the zero second byte of a
// pair adds none.
QString DecodeOne(const Packet& p, std::size_t at, std::size_t count) {
    QString one = text::FromGbk(
        QByteArray(reinterpret_cast<const char*>(p.data() + at), static_cast<qsizetype>(count)));
    one.remove(QChar(0));
    if (one.isEmpty()) one = QChar(QChar::ReplacementCharacter);
    return one;
}

}  // namespace

double ReadBigEndian(const Packet& p, std::size_t offset, std::size_t width) {
    double value = 0;
    for (std::size_t i = std::min(offset, kFrameSize); i < FieldEnd(offset, width); ++i)
        value = value * 256 + p.bytes[i];
    return value;
}

double ReadLittleEndian(const Packet& p, std::size_t offset, std::size_t width) {
    double value = 0;
    const std::size_t begin = std::min(offset, kFrameSize);
    for (std::size_t i = FieldEnd(offset, width); i > begin; --i)
        value = value * 256 + p.bytes[i - 1];
    return value;
}

QString ReadBytePerChar(const Packet& p, std::size_t offset, std::size_t length) {
    QString out;
    for (std::size_t i = std::min(offset, kFrameSize); i < FieldEnd(offset, length); ++i) {
        if (p.bytes[i] == 0) break;
        out += p.bytes[i] < 0x80 ? QString(QChar(p.bytes[i])) : DecodeOne(p, i, 1);
    }
    return out;
}

QString ReadDoubleByteAware(const Packet& p, std::size_t offset, std::size_t length,
                            bool lastByteAlone) {
    QString out;
    const std::size_t end = FieldEnd(offset, length);
    std::size_t i = std::min(offset, kFrameSize);
    while (i < end && p.bytes[i] != 0) {
        if (p.bytes[i] < 0x80) {
            out += QChar(p.bytes[i]);
            ++i;
        } else if (i + 1 < end) {
            out += DecodeOne(p, i, 2);
            i += 2;
        } else {
            if (lastByteAlone) out += DecodeOne(p, i, 1);
            ++i;
        }
    }
    return out;
}

QString ReadDoubleBytePairs(const Packet& p, std::size_t offset, std::size_t length) {
    QString out;
    const std::size_t end = FieldEnd(offset, length);
    for (std::size_t i = std::min(offset, kFrameSize); i < end; i += 2) {
        if (p.bytes[i] == 0) break;
        // A pair always makes one character; a pair cut by the field's end takes its lone byte.
        out += DecodeOne(p, i, std::min<std::size_t>(2, end - i));
    }
    return out;
}

}  // namespace kestra::net
