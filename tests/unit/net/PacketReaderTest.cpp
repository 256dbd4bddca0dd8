/*
 * Checks the frame readers for integers in both byte orders and for three text decoders: one byte
 * per character, a double-byte aware read that can keep a lead byte left alone at the field's end,
 * and a read of fixed two-byte pairs. Each test fills a default Packet at chosen offsets through
 * WithBytes and reads it back, and the bytes it leaves are zero, which the text readers take as an
 * end. A field reaching past byte 272 is cut at the frame's end, and one that starts there reads
 * as zero or as an empty string.
 */
#include <gtest/gtest.h>

#include "net/PacketReader.h"
#include "support/QtPrint.h"

namespace kestra::net {
namespace {

// Writes the values at consecutive positions from offset, each cut to its low byte by the cast;
// every other byte keeps the Packet's default.
Packet WithBytes(std::size_t offset, std::initializer_list<int> bytes) {
    Packet p;
    for (int b : bytes) p[offset++] = static_cast<std::uint8_t>(b);
    return p;
}

TEST(PacketReader, ReadsBothByteOrders) {
    Packet p = WithBytes(12, {0x00, 0x00, 0x01, 0x02});
    // Big-endian gives 0x00000102 = 258; little-endian takes byte 15 as the top byte, giving
    // 0x02010000.
    EXPECT_EQ(ReadBigEndian(p, 12, 4), 258);
    EXPECT_EQ(ReadLittleEndian(p, 12, 4), 0x02010000);

    // An 8-byte amount, least significant byte first, exact up to 2^53.
    Packet amount = WithBytes(20, {0x10, 0x27, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ReadLittleEndian(amount, 20, 8), 10000);
    Packet top = WithBytes(20, {0, 0, 0, 0, 0, 0, 0x20, 0});
    // The 0x20 is the seventh byte of the field, so the value is 0x20 × 2^48 = 2^53.
    EXPECT_EQ(ReadLittleEndian(top, 20, 8), 9007199254740992.0);
    Packet all = WithBytes(20, {0xFF, 0xFF, 0xFF, 0xFF});
    // Four 0xFF bytes give 2^32 − 1 with no sign wrap.
    EXPECT_EQ(ReadBigEndian(all, 20, 4), 4294967295.0);
}

TEST(PacketReader, ClampsNumbersToTheFrame) {
    Packet p = WithBytes(270, {0x01, 0x02});
    // Only bytes 270 and 271 lie in the frame, so the four-byte field shrinks to two: 0x0102 one
    // way and 0x0201 the other.
    EXPECT_EQ(ReadBigEndian(p, 270, 4), 0x0102);
    EXPECT_EQ(ReadLittleEndian(p, 270, 4), 0x0201);
    EXPECT_EQ(ReadBigEndian(p, 272, 4), 0);
    EXPECT_EQ(ReadLittleEndian(p, 5000, 8), 0);
    EXPECT_EQ(ReadBigEndian(p, 12, 0), 0);
}

TEST(PacketReader, BytePerCharacterStopsAtZeroOrFieldEnd) {
    Packet p = WithBytes(16, {'a', 'l', 'i', 'c', 'e', 0, 'x', 'y'});
    // The zero at byte 21 ends the text before the field's 16 bytes do, and a length of 3 ends it
    // sooner; offset 22 reads 'x', 'y' and stops at the zero after them.
    EXPECT_EQ(ReadBytePerChar(p, 16, 16), "alice");
    EXPECT_EQ(ReadBytePerChar(p, 16, 3), "ali");
    EXPECT_EQ(ReadBytePerChar(p, 22, 16), "xy");
    // Each byte is one character, also one of 128 or more.
    Packet high = WithBytes(16, {'a', 0xC4, 'b', 0x80});
    const QString read = ReadBytePerChar(high, 16, 16);
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[0], 'a');
    EXPECT_EQ(read[2], 'b');
    // The result is not Latin-1, since 0x80 comes back as U+20AC.
    EXPECT_EQ(read[3], QChar(0x20AC));
}

struct AwareCase {
    const char* what;
    std::vector<int> bytes;  // from byte 100
    std::size_t length;
    bool lastByteAlone;
    QString expected;
};

class DoubleByteAware : public ::testing::TestWithParam<AwareCase> {};

// Copies the case's bytes to offset 100 of a zeroed Packet and compares the whole decoded string.
TEST_P(DoubleByteAware, Reads) {
    const AwareCase& c = GetParam();
    Packet p;
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
        p[100 + i] = static_cast<std::uint8_t>(c.bytes[i]);
    EXPECT_EQ(ReadDoubleByteAware(p, 100, c.length, c.lastByteAlone), c.expected);
}

const QString kZhong = QString::fromUtf8("中");
const QString kLone = QString(QChar::ReplacementCharacter);

// A lead byte whose partner lies past the field's end is dropped, or is kept as one replacement
// character when lastByteAlone is set; a zero right after a lead byte is taken as its partner, so
// reading goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleByteAware,
    ::testing::Values(
        AwareCase{"mixed", {'a', 0xD6, 0xD0, 'b'}, 8, false, "a" + kZhong + "b"},
        AwareCase{"stops_at_zero", {'a', 0, 'b'}, 8, false, "a"},
        AwareCase{"field_end", {'a', 'b', 'c'}, 2, false, "ab"},
        AwareCase{"last_lead_dropped", {'a', 0xD6, 0xD0, 0xD6}, 4, false, "a" + kZhong},
        AwareCase{"last_lead_alone", {'a', 0xD6, 0xD0, 0xD6}, 4, true, "a" + kZhong + kLone},
        // A zero second byte belongs to its character and adds nothing to the text.
        AwareCase{"zero_second_byte", {0xD6, 0, 'b'}, 8, false, kLone + "b"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(PacketReader, DoubleBytePairsTakeTwoBytesAtATime) {
    Packet p = WithBytes(184, {0xD6, 0xD0, 0xCE, 0xC4, 0, 0xD6, 0xD0});
    // D6 D0 and CE C4 make two characters, then the zero at byte 188 starts a pair and ends the
    // text.
    EXPECT_EQ(ReadDoubleBytePairs(p, 184, 24), QString::fromUtf8("中文"));
    // A zero is only an end where a pair starts; as a second byte it adds nothing.
    Packet padded = WithBytes(184, {'a', 'b', 'c', 0, 0, 0, 'd', 'e'});
    // The pairs 'a''b' and 'c'0 give "abc", and the pair at byte 188 starts with a zero, which
    // ends it.
    EXPECT_EQ(ReadDoubleBytePairs(padded, 184, 24), "abc");
    Packet inside = WithBytes(184, {'a', 'b', 'c', 0, 'd', 'e'});
    // The zero at byte 187 is a second byte, so the pair 'd''e' is still read.
    EXPECT_EQ(ReadDoubleBytePairs(inside, 184, 24), "abcde");
    // A field of odd length: the last pair is cut and its lone byte still makes a character.
    Packet cut = WithBytes(184, {0xD6, 0xD0, 0xD6, 0xD0});
    EXPECT_EQ(ReadDoubleBytePairs(cut, 184, 3), kZhong + kLone);
}

TEST(PacketReader, ClampsStringsToTheFrame) {
    Packet p = WithBytes(268, {'w', 'x', 'y', 'z'});
    EXPECT_EQ(ReadBytePerChar(p, 268, 16), "wxyz");
    EXPECT_EQ(ReadDoubleByteAware(p, 268, 16, true), "wxyz");
    EXPECT_EQ(ReadDoubleBytePairs(p, 268, 16), "wxyz");
    Packet lead = WithBytes(271, {0xD6});
    // At byte 271 only one byte is left: the aware reader drops the lead byte, while the pair
    // reader turns it into a replacement character.
    EXPECT_EQ(ReadDoubleByteAware(lead, 271, 8, false), "");
    EXPECT_EQ(ReadDoubleBytePairs(lead, 271, 8), kLone);
    EXPECT_EQ(ReadBytePerChar(p, 272, 16), "");
    EXPECT_EQ(ReadDoubleByteAware(p, 400, 16, true), "");
    EXPECT_EQ(ReadDoubleBytePairs(p, 400, 16), "");
}

}  // namespace
}  // namespace kestra::net
