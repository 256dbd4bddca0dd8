/*
 * Checks that the byte ring returns frames in the order they were pushed, also after its indices
 * wrap, and that it refuses a push that would leave no free byte instead of overwriting unread
 * data.
 */
#include <gtest/gtest.h>

#include "net/ByteRing.h"

namespace kestra::net {
namespace {

// Both the command byte and byte 100 carry n, truncated to 8 bits, so neighbouring frames always
// differ.
Packet Numbered(int n) {
    Packet p = Packet::Command(static_cast<std::uint8_t>(n));
    p[100] = static_cast<std::uint8_t>(n * 3);
    return p;
}

TEST(ByteRing, KeepsFramesInOrderAcrossTheWrap) {
    ByteRing ring;
    Packet out;
    // Run the indices around the ring twice, a few frames at a time.
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(ring.PushFrame(Numbered(round * 3 + i)));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(ring.PopFrame(out));
            EXPECT_EQ(out, Numbered(round * 3 + i));
        }
    }
    EXPECT_FALSE(ring.PopFrame(out));
}

TEST(ByteRing, RefusesTheFrameThatWouldFillIt) {
    ByteRing ring;
    for (int i = 0; i < 127; ++i) ASSERT_TRUE(ring.PushFrame(Numbered(i)));
    EXPECT_FALSE(ring.PushFrame(Numbered(200)));
    // Each pushed frame takes 272 bytes of the ring.
    EXPECT_EQ(ring.Fill(), 127 * 272);
    Packet out;
    for (int i = 0; i < 127; ++i) {
        ASSERT_TRUE(ring.PopFrame(out));
        EXPECT_EQ(out, Numbered(i));
    }
}

TEST(ByteRing, ReportsOverflowWhenWritesCatchUpWithReads) {
    ByteRing ring;
    for (int i = 0; i < ByteRing::kSize - 1; ++i) ASSERT_TRUE(ring.PushByte(1));
    // One byte always stays free: kSize - 1 pushes succeed and the next is refused.
    EXPECT_FALSE(ring.PushByte(1));
}

}  // namespace
}  // namespace kestra::net
