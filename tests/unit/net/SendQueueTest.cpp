/*
 * Tests the sending side of the transport. codec::SendPacket encodes a chat frame's pending line
 * as GBK from byte 16 and clears everything after it. Other frames are queued exactly as built,
 * and the send ring refuses the frame that would fill it. CaptureToken keeps bytes 260–261 of each
 * frame it sees, except a frame with code 29. Fixture tests then check that the send job writes
 * one queued frame per 50 ms tick in queue order. They also check that frames whose turn comes
 * during a disconnection are popped and lost, not held for the next connection.
 */
#include "codec/SendChat.h"
#include "net/SendPacket.h"
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"

namespace kestra::net {
namespace {

struct ChatCase {
    const char* what;
    QString text;
    QByteArray bytes;  // expected from byte 16; zero after it
};

class ChatEncoding : public ::testing::TestWithParam<ChatCase> {};

TEST_P(ChatEncoding, WritesGbkFromByte16AndZeroesTheRest) {
    const ChatCase& c = GetParam();
    Transport transport;
    Packet chat = Packet::FromSeat(cmd::kChat, 4);
    // Whatever the caller's buffer held after the text is cleared, the token bytes included.
    for (std::size_t i = 16; i < kFrameSize; ++i) chat[i] = 0xEE;
    QString text = c.text;
    // With a chat frame, success also consumes the pending line and enables the send slot, so the
    // single queued frame can be popped straight away.
    ASSERT_TRUE(codec::SendPacket(transport, chat, text));
    EXPECT_TRUE(text.isEmpty());  // the pending line is consumed
    EXPECT_TRUE(transport.jobs.Enabled(kSendSlot));

    Packet queued;
    ASSERT_TRUE(transport.sendRing.PopFrame(queued));
    EXPECT_FALSE(transport.sendRing.HasFrame());
    Packet expected = Packet::FromSeat(cmd::kChat, 4);
    // The expected frame starts fresh from FromSeat, so every byte past the encoded text must be
    // zero, which proves the 0xEE filler was overwritten.
    for (qsizetype i = 0; i < c.bytes.size(); ++i) expected[16 + i] = std::uint8_t(c.bytes[i]);
    EXPECT_EQ(queued, expected);
}

QByteArray Repeat(const QByteArray& unit, int times) {
    return unit.repeated(times);
}

// Each character outside GBK becomes one '?', an emoji's surrogate pair included, and the limit
// counts characters: "中" repeated 100 times gives 200 bytes, filling bytes 16 to 215.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatEncoding,
    ::testing::Values(
        ChatCase{"ascii", "abc", "abc"},
        ChatCase{"two_chinese", QString::fromUtf8("你好"), QByteArray("\xC4\xE3\xBA\xC3")},
        ChatCase{"mixed", QString::fromUtf8("ok好"), QByteArray("ok\xBA\xC3")},
        ChatCase{"outside_gbk", QString::fromUtf8("a\U0001F600b\uAC00"), "a?b?"},
        // Cut by characters, not bytes: 101 characters leave as their first 100.
        ChatCase{"ascii_101", QString(100, 'x') + "y", Repeat("x", 100)},
        ChatCase{"chinese_101", QString::fromUtf8("中").repeated(100) + "y",
                 Repeat("\xD6\xD0", 100)},  // bytes 16..215
        ChatCase{"outside_101", QString::fromUtf8("\U0001F600").repeated(101), Repeat("?", 100)}),
    [](const auto& test) { return std::string(test.param.what); });

// An empty line returns false and leaves both the ring and the send slot untouched.
TEST(SendPacket, AnEmptyChatLineQueuesNothing) {
    Transport transport;
    Packet chat = Packet::FromSeat(cmd::kChat, 1);
    QString text;
    EXPECT_FALSE(codec::SendPacket(transport, chat, text));
    EXPECT_EQ(transport.sendRing.Fill(), 0);
    EXPECT_FALSE(transport.jobs.Enabled(kSendSlot));
}

TEST(SendPacket, OtherFramesIgnoreTheChatLineAndGoOutAsBuilt) {
    Transport transport;
    Packet stake = Packet::FromSeat(cmd::kStake, 2);
    stake[8] = 2;
    stake[270] = 9;
    QString text = "not mine";
    ASSERT_TRUE(codec::SendPacket(transport, stake, text));
    EXPECT_EQ(text, "not mine");
    Packet queued;
    ASSERT_TRUE(transport.sendRing.PopFrame(queued));
    EXPECT_EQ(queued, stake);
}

// 127 keep-alives of 272 bytes each are accepted. Stopping the send job beforehand shows that the
// refused 128th frame neither adds bytes nor switches the job back on.
TEST(SendPacket, RefusesTheFrameThatWouldFillTheQueue) {
    Transport transport;
    for (int i = 0; i < 127; ++i)
        ASSERT_TRUE(SendPacket(transport, Packet::Command(cmd::kKeepAlive)));
    transport.jobs.Stop(kSendSlot);
    EXPECT_FALSE(SendPacket(transport, Packet::Command(cmd::kStake)));
    EXPECT_FALSE(transport.jobs.Enabled(kSendSlot));
    EXPECT_EQ(transport.sendRing.Fill(), 127 * 272);
}

// Code 20 sets the token, and code 29 leaves it as it was. Code 16 then overwrites it with zeros,
// so an all-zero token is stored like any other.
TEST(CaptureToken, KeepsTheTokenOfEveryFrameButTheReconnectAnswer) {
    Transport transport;
    auto frame = [](std::uint8_t code, std::uint8_t a, std::uint8_t b) {
        Packet p = Packet::Command(code);
        p[260] = a;
        p[261] = b;
        return p;
    };
    CaptureToken(transport, frame(20, 0x11, 0x22));
    EXPECT_EQ(transport.echoToken, (std::array<std::uint8_t, 2>{0x11, 0x22}));
    CaptureToken(transport, frame(29, 0x99, 0x98));
    EXPECT_EQ(transport.echoToken, (std::array<std::uint8_t, 2>{0x11, 0x22}));
    CaptureToken(transport, frame(16, 0, 0));
    EXPECT_EQ(transport.echoToken, (std::array<std::uint8_t, 2>{0, 0}));
}

}  // namespace
}  // namespace kestra::net

namespace kestra::test {
namespace {

// Byte 100 carries a sequence number, so Marks can read back the order in which stake frames
// reached the socket.
net::Packet Marked(int n) {
    net::Packet p = net::Packet::FromSeat(net::cmd::kStake, 1);
    p[100] = static_cast<std::uint8_t>(n);
    return p;
}

std::vector<int> Marks(const std::vector<net::Packet>& frames) {
    std::vector<int> marks;
    for (const auto& f : frames) marks.push_back(f[100]);
    return marks;
}

class SendPacing : public ClientFixture {};

// Frames are queued between ticks, so none is written until the first 50 ms tick, which writes
// only frame 1.
TEST_F(SendPacing, WritesOneQueuedFramePerTickInOrder) {
    LogIn();
    for (int n = 1; n <= 3; ++n) net::SendPacket(transport(), Marked(n));
    EXPECT_TRUE(Written(net::cmd::kStake).empty());
    fake.loop.Advance(50);
    EXPECT_THAT(Marks(Written(net::cmd::kStake)), ::testing::ElementsAre(1));
    fake.loop.Advance(50);
    EXPECT_THAT(Marks(Written(net::cmd::kStake)), ::testing::ElementsAre(1, 2));
    fake.loop.Advance(50);
    EXPECT_THAT(Marks(Written(net::cmd::kStake)), ::testing::ElementsAre(1, 2, 3));
    // The empty queue then switches the send job off.
    fake.loop.Advance(50);
    EXPECT_FALSE(transport().jobs.Enabled(net::kSendSlot));
    EXPECT_EQ(Count(net::cmd::kStake), 3);
}

// After the peer closes, each tick still pops one frame and the fill falls by 272 each time, yet
// none of them is written.
TEST_F(SendPacing, DropsFramesWhoseTurnComesWhileDisconnected) {
    LogIn();
    // A reconnection loads its (hidden) window frmReconnect when it starts.
    const auto reconnections = [&] {
        return client->scene().FindWindow("frmReconnect") != nullptr ? 1 : 0;
    };
    table().inGame = true;  // a hand in progress: the pump keeps running through the drop
    for (int n = 1; n <= 3; ++n) net::SendPacket(transport(), Marked(n));
    fake.socket.PeerClose();
    const QByteArray before = fake.socket.written;

    fake.loop.Advance(50);
    EXPECT_EQ(transport().sendRing.Fill(), 2 * 272);
    fake.loop.Advance(50);
    EXPECT_EQ(transport().sendRing.Fill(), 1 * 272);
    fake.loop.Advance(50);
    EXPECT_EQ(transport().sendRing.Fill(), 0);
    EXPECT_EQ(reconnections(), 1);
    EXPECT_TRUE(client->context().pump.running());

    // Back on line, only what is queued from now on reaches the server.
    fake.socket.Accept();
    net::SendPacket(transport(), Marked(4));
    fake.loop.Advance(50);
    // Only frame 4 arrives after Accept, and the bytes written before the close stay as they were
    // at the front of the socket's buffer.
    EXPECT_THAT(Marks(Written(net::cmd::kStake)), ::testing::ElementsAre(4));
    EXPECT_EQ(fake.socket.written.left(before.size()), before);
}

}  // namespace
}  // namespace kestra::test
