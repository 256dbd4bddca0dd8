// Received text: any bytes decode as GBK, any text encodes, and the frame's text readers stay
// inside their field. Checked beyond "no crash":
// - decoding gives at most one character per byte, and a decoding without replacement
//   characters (valid GBK) encodes back to the same bytes;
// - encoding gives one or two bytes per character, and decodes back to the same characters,
//   each one that GBK cannot hold as '?';
// - each frame reader reads only its field (bytes outside it changed, the result stays), gives
//   at most one character per byte, and a result without replacement characters encodes back
//   to the bytes its rule says it read;
// - the number readers agree with their byte order, byte by byte.
//
// Input: two bytes of offset (read modulo 300, so that fields also start past the frame), one of
// length, then the frame (padded with zeros); the frame's bytes are also the text decoded, and
// the input's first 64 bytes, read as UTF-16, the text encoded.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Check.h"
#include "net/PacketReader.h"
#include "text/Gbk.h"

using namespace kestra;

namespace {

// Encoding opens a converter for every character: the text encoded is kept short.
constexpr std::size_t kEncodedBytes = 64;

void Check(bool ok, const char* what) {
    fuzz::Check(ok, "gbk_text", what);
}

bool HasReplacement(const QString& text) {
    return text.contains(QChar(QChar::ReplacementCharacter));
}

void CheckDecoding(const QByteArray& bytes) {
    const QString text = text::FromGbk(bytes);
    Check(text::CodePoints(text).size() <= static_cast<std::size_t>(bytes.size()),
          "decoding made more characters than bytes");
    if (!HasReplacement(text))
        Check(text::ToGbk(text) == bytes, "valid GBK did not encode back to its bytes");
}

void CheckEncoding(const QString& text) {
    const std::u32string chars = text::CodePoints(text);
    const QByteArray bytes = text::ToGbk(text);
    Check(bytes.size() >= static_cast<qsizetype>(chars.size()) &&
              bytes.size() <= 2 * static_cast<qsizetype>(chars.size()),
          "encoding did not give one or two bytes per character");
    const std::u32string back = text::CodePoints(text::FromGbk(bytes));
    Check(back.size() == chars.size(), "encoded text decoded to another number of characters");
    for (std::size_t i = 0; i < chars.size() && i < back.size(); ++i)
        Check(back[i] == chars[i] || (back[i] == U'?' && text::EncodeGbkChar(chars[i]) == "?"),
              "encoded text decoded to other characters");
}

// The bytes each reader's rule reads, zero bytes inside a pair left out (they add nothing).
QByteArray ReadBytes(const net::Packet& p, std::size_t offset, std::size_t length, int reader,
                     bool lastByteAlone) {
    const std::size_t begin = std::min(offset, net::kFrameSize);
    const std::size_t end = std::min(net::kFrameSize, begin + length);
    QByteArray read;
    for (std::size_t i = begin; i < end;) {
        if (p.bytes[i] == 0) break;
        std::size_t n = 1;
        if (reader == 1 && p.bytes[i] >= 0x80) {
            if (i + 1 < end)
                n = 2;
            else if (!lastByteAlone)
                break;
        }
        if (reader == 2) n = std::min<std::size_t>(2, end - i);
        for (std::size_t k = i; k < i + n; ++k)
            if (p.bytes[k] != 0) read.append(static_cast<char>(p.bytes[k]));
        i += n;
    }
    return read;
}

QString Read(const net::Packet& p, std::size_t offset, std::size_t length, int reader,
             bool lastByteAlone) {
    switch (reader) {
        case 0:
            return net::ReadBytePerChar(p, offset, length);
        case 1:
            return net::ReadDoubleByteAware(p, offset, length, lastByteAlone);
        default:
            return net::ReadDoubleBytePairs(p, offset, length);
    }
}

void CheckReaders(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const std::size_t offset = (data[0] | (data[1] << 8)) % 300;
    const std::size_t length = data[2];
    // On the heap at its exact size: a read past byte 271 is an overflow the sanitizer sees.
    auto frame = std::make_unique<net::Packet>();
    std::copy_n(data + 3, std::min(size - 3, net::kFrameSize), frame->bytes.begin());
    auto outside = std::make_unique<net::Packet>(*frame);
    const std::size_t begin = std::min(offset, net::kFrameSize);
    const std::size_t end = std::min(net::kFrameSize, begin + length);
    for (std::size_t i = 0; i < net::kFrameSize; ++i)
        if (i < begin || i >= end) outside->bytes[i] ^= 0xA5;

    for (int reader = 0; reader < 3; ++reader) {
        for (bool alone : {false, true}) {
            if (reader != 1 && alone) continue;
            const QString text = Read(*frame, offset, length, reader, alone);
            Check(text == Read(*outside, offset, length, reader, alone),
                  "a text reader read outside its field");
            Check(static_cast<std::size_t>(text.size()) <= end - begin,
                  "a text reader made more characters than its field has bytes");
            if (!HasReplacement(text))
                Check(text::ToGbk(text) == ReadBytes(*frame, offset, length, reader, alone),
                      "a text reader's valid text did not encode back to the bytes it read");
        }
    }

    const std::size_t width = length % 9;
    const double big = net::ReadBigEndian(*frame, offset, width);
    const double little = net::ReadLittleEndian(*frame, offset, width);
    Check(big == net::ReadBigEndian(*outside, offset, width) &&
              little == net::ReadLittleEndian(*outside, offset, width),
          "a number reader read outside its field");
    if (end - begin < width || width == 0 || width > 6) return;  // exact up to 48 bits
    const std::uint8_t first = frame->bytes[begin];
    const std::uint8_t last = frame->bytes[begin + width - 1];
    Check(big == net::ReadBigEndian(*frame, offset, width - 1) * 256 + last,
          "big-endian reading disagrees with its last byte");
    Check(little == net::ReadLittleEndian(*frame, offset + 1, width - 1) * 256 + first,
          "little-endian reading disagrees with its first byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDecoding(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QString text;
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(size, kEncodedBytes); i += 2)
        text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
    CheckEncoding(text);
    CheckReaders(data, size);
    return 0;
}
