#include "support/ClientFixture.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"

namespace kestra::test {
namespace {

// Frames without a handler, told apart by their token: the token of the last frame handed to
// the dispatcher is the client's echo token.
QByteArray Frames(std::initializer_list<int> tokens) {
    QByteArray bytes;
    for (int t : tokens) bytes += Wire(ServerFrame(0, static_cast<std::uint8_t>(t), 0x5A));
    return bytes;
}

// The test clock stands just after a pump tick whenever LogIn() or Advance() returns, since
// both land on multiples of 50 ms.
class ReceivePump : public ClientFixture {
protected:
    void SetUp() override { LogIn(); }
    int Token() const { return client->transport().echoToken[0]; }
    int Waiting() { return transport().recvRing.Fill(); }
};

TEST_F(ReceivePump, HandlesALoneFrameOnTheSecondTickAfterItArrived) {
    fake.socket.Inject(Frames({7}));
    fake.loop.Advance(99);
    EXPECT_EQ(Token(), 0);
    fake.loop.Advance(1);
    EXPECT_EQ(Token(), 7);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(ReceivePump, JoinsAFrameSplitOverTwoReadsAndHandlesItOnce) {
    const QByteArray frame = Frames({9});
    fake.socket.Inject(frame.left(100));
    fake.loop.Advance(110);  // a receive run passes with only part of the frame
    EXPECT_EQ(Token(), 0);
    EXPECT_EQ(Waiting(), 100);
    fake.loop.Advance(10);
    fake.socket.Inject(frame.mid(100));  // the last byte arrives 20 ms after a tick
    fake.loop.Advance(79);
    EXPECT_EQ(Token(), 0);
    fake.loop.Advance(1);
    EXPECT_EQ(Token(), 9);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(transport().recvRing.readIndex(), 2 * 272);  // the login answer, then this one
}

// Start/continue forgets the frames waiting, but a frame half received keeps its bytes: the
// rest of it completes it, and the stream is cut where the server cut it.
TEST_F(ReceivePump, StartDropsWholeFramesAndKeepsAFrameStillArriving) {
    const QByteArray next = Frames({9});
    fake.socket.Inject(Frames({4}) + next.left(100));
    EXPECT_EQ(Waiting(), 272 + 100);
    table::ClearRoundStateAtStart(client->context());
    EXPECT_EQ(Waiting(), 100);
    fake.socket.Inject(next.mid(100) + Frames({11}));
    fake.loop.Advance(100);
    EXPECT_EQ(Token(), 9) << "the frame completed after the start arrives intact";
    fake.loop.Advance(50);
    EXPECT_EQ(Token(), 11);
    EXPECT_EQ(Waiting(), 0);
}

// A server that sends a frame every 60 ms: each is handled as it comes, nothing piles up.
TEST_F(ReceivePump, ASteadyStreamIsHandledAsItComes) {
    for (int n = 1; n <= 40; ++n) {
        fake.socket.Inject(Frames({n}));
        fake.loop.Advance(60);
    }
    fake.loop.Advance(200);
    EXPECT_EQ(Token(), 40);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_FALSE(fake.app.Ended());
}

TEST_F(ReceivePump, DrainsABacklogOfFiveAtOneFramePerTickInOrder) {
    fake.socket.Inject(Frames({1, 2, 3, 4, 5}));
    fake.loop.Advance(50);
    EXPECT_EQ(Token(), 0);
    std::vector<int> seen;
    for (int tick = 0; tick < 6; ++tick) {
        fake.loop.Advance(50);
        seen.push_back(Token());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(1, 2, 3, 4, 5, 5));
    EXPECT_EQ(Waiting(), 0);
}

// Bytes that keep arriving do not hold back a whole frame that already waits (a server that
// sends at least every 100 ms would otherwise stop dispatch altogether), and the bytes of the
// next frame stay until it is whole.
TEST_F(ReceivePump, ArrivalsDoNotHoldBackAWaitingFrameAndKeepAPartialOne) {
    const QByteArray two = Frames({3, 4});
    fake.socket.Inject(two.left(272));
    fake.loop.Advance(60);
    fake.socket.Inject(two.mid(272, 1));  // a whole frame waits: its period goes on
    fake.loop.Advance(39);
    EXPECT_EQ(Token(), 0);
    fake.loop.Advance(1);
    EXPECT_EQ(Token(), 3) << "handled on the second tick after it arrived, as a lone frame";
    for (int i = 1; i < 4; ++i) {
        fake.loop.Advance(60);
        fake.socket.Inject(two.mid(272 + i, 1));
    }
    fake.loop.Advance(100);
    EXPECT_EQ(Token(), 3);
    // The four bytes of the next frame stay until the rest arrives.
    EXPECT_EQ(Waiting(), 4);
    fake.loop.Advance(1000);
    EXPECT_EQ(Token(), 3);
    fake.socket.Inject(two.mid(276));
    fake.loop.Advance(100);
    EXPECT_EQ(Token(), 4);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(ReceivePump, HandsEachFrameToTheDispatcherAsReceived) {
    // A login answer that arrives in three pieces is still one answer.
    net::Packet answer = ServerFrame(net::cmd::kLogin, 0x42, 0x43);
    answer[15] = 1;
    answer[11] = 12;
    const QByteArray bytes = Wire(answer);
    const auto postsBefore = fake.lobby.Codes().size();
    fake.socket.Inject(bytes.left(1));
    fake.socket.Inject(bytes.mid(1, 200));
    fake.socket.Inject(bytes.mid(201));
    fake.loop.Advance(1000);
    EXPECT_EQ(table().turnLength, 12);
    EXPECT_EQ(transport().echoToken, (std::array<std::uint8_t, 2>{0x42, 0x43}));
    EXPECT_EQ(fake.lobby.Codes().size(), postsBefore + 1);  // one 771 for one answer
}

class PumpOrder : public ClientFixture {};

TEST_F(PumpOrder, AFrameHandledInATickCountsForTheCountdownsOfThatTick) {
    StartAndLogIn();  // the clock stands at 250 ms, just after a tick
    table().countdown = 5;
    transport().jobs.Start(table::kTurnCountdownSlot);  // first due at 1250 ms
    fake.loop.Advance(900);
    net::Packet answer = ServerFrame(net::cmd::kLogin);
    answer[15] = 1;
    fake.socket.InjectFrame(answer);  // handled at 1250 ms too
    fake.loop.Advance(99);
    EXPECT_FALSE(table().loginAccepted);
    fake.loop.Advance(1);
    // The receive job comes before the countdowns: accepted and counted in the same tick.
    EXPECT_TRUE(table().loginAccepted);
    EXPECT_EQ(table().countdown, 4);
}

TEST_F(PumpOrder, AFrameQueuedDuringATickLeavesOnTheNext) {
    LogIn();
    Event([&] {
        table().SetMySeat(1);
        table().bankerSeat = 1;
        table().bankDecisionPending = true;
        table().countdown = 0;
    });
    // The banker check runs after the send job: its answer waits for the next tick.
    fake.loop.Advance(50);
    EXPECT_FALSE(table().bankDecisionPending);
    EXPECT_EQ(Count(net::cmd::kBankDecision), 0);
    EXPECT_EQ(transport().sendRing.Fill(), 272);
    fake.loop.Advance(50);
    EXPECT_EQ(Count(net::cmd::kBankDecision), 1);
}

TEST_F(ReceivePump, AReceiveRingOverflowRestoresTheLobbyAndEnds) {
    // 127 frames and a partial one fit; the byte that completes the 128th overflows.
    QByteArray bytes;
    for (int i = 0; i < 128; ++i) bytes += Frames({i});
    fake.socket.Inject(bytes.left(128 * 272 - 1));
    EXPECT_FALSE(fake.app.Ended());
    fake.socket.Inject(bytes.right(1));
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_EQ(fake.lobby.Restores(), 1);
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

}  // namespace
}  // namespace kestra::test
