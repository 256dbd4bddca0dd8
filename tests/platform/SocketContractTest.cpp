// What the client may rely on from its connection, checked on the fake and on Qt alike: the
// order of connect, data, close and error, which callbacks come and what IsConnected() says.
#include <gtest/gtest.h>

#include "Rig.h"

namespace kestra::test {
namespace {

using Log = std::vector<std::string>;

// A rig whose socket notes each callback with what IsConnected() says in it (a run of data
// callbacks is noted once) and keeps every byte it reads.
template <typename B>
struct SocketRig : Rig<B> {
    QByteArray got;
    bool closed = false;

    SocketRig() {
        auto& s = this->b.socket();
        s.OnDataArrival([this, &s](int) {
            got += s.ReadAll();
            NoteOnce(s.IsConnected() ? "data, connected" : "data, not connected");
        });
        s.OnPeerClosed([this, &s] {
            closed = true;
            this->Note(s.IsConnected() ? "closed, connected" : "closed, not connected");
        });
    }
    void NoteOnce(const std::string& what) {
        if (this->log.empty() || this->log.back() != what) this->Note(what);
    }
    // Connects and waits until both ends hold the connection.
    bool Connect(Listening how = Listening::Accepting) {
        auto& s = this->b.socket();
        s.ConnectToHost(QStringLiteral("127.0.0.1"), this->b.Listen(how));
        return this->WaitFor([&] { return s.IsConnected() && this->b.PeerConnected(); });
    }
};

template <typename B>
class SocketContract : public ::testing::Test {};
TYPED_TEST_SUITE(SocketContract, Backends, BackendName);

TYPED_TEST(SocketContract, ConnectsThenCarriesDataBothWaysUntilThePeerCloses) {
    SocketRig<TypeParam> r;
    auto& s = r.b.socket();
    EXPECT_FALSE(s.IsConnected());
    s.ConnectToHost(QStringLiteral("127.0.0.1"), r.b.Listen(Listening::Accepting));
    EXPECT_FALSE(s.IsConnected()) << "a connect completes in the event loop, never at once";
    ASSERT_TRUE(r.WaitFor([&] { return s.IsConnected() && r.b.PeerConnected(); }));

    s.Write("hello");
    EXPECT_TRUE(r.WaitFor([&] { return r.b.PeerReceived() == "hello"; }));
    r.b.PeerSend("world");
    EXPECT_TRUE(r.WaitFor([&] { return r.got == "world"; }));
    EXPECT_TRUE(s.IsConnected());

    r.b.PeerClose();
    ASSERT_TRUE(r.WaitFor([&] { return r.closed; }));
    EXPECT_FALSE(s.IsConnected());
    EXPECT_EQ(r.log, (Log{"data, connected", "closed, not connected"}));
    s.Write("lost");  // nothing is written on a closed connection
    r.Pass(3 * kTick);
    EXPECT_EQ(r.b.PeerReceived(), "hello");
}

TYPED_TEST(SocketContract, BytesSentJustBeforeAPeerCloseArriveBeforeTheClose) {
    SocketRig<TypeParam> r;
    ASSERT_TRUE(r.Connect());
    r.b.PeerSend("last words");
    r.b.PeerClose();
    ASSERT_TRUE(r.WaitFor([&] { return r.closed; }));
    r.got += r.b.socket().ReadAll();
    EXPECT_EQ(r.got, "last words");
    EXPECT_EQ(r.log, (Log{"data, connected", "closed, not connected"}));
}

TYPED_TEST(SocketContract, ARefusedConnectCallsNothingAndNeverConnects) {
    SocketRig<TypeParam> r;
    auto& s = r.b.socket();
    s.ConnectToHost(QStringLiteral("127.0.0.1"), r.b.Listen(Listening::Refusing));
    EXPECT_FALSE(r.WaitFor([&] { return s.IsConnected(); }, 10 * kTick));
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(s.ReadAll().isEmpty());
}

// The client's own close is not reported back to it, and nothing from that connection
// reaches it afterwards.
TYPED_TEST(SocketContract, AClosedConnectionIsSilent) {
    SocketRig<TypeParam> r;
    auto& s = r.b.socket();
    ASSERT_TRUE(r.Connect());
    s.Write("bye");
    s.Close();
    EXPECT_FALSE(s.IsConnected());
    ASSERT_TRUE(r.WaitFor([&] { return r.b.PeerSawClose(); }));
    EXPECT_EQ(r.b.PeerReceived(), "bye") << "a close sends what was written first";
    r.b.PeerSend("too late");
    r.b.PeerClose();
    r.Pass(5 * kTick);
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(s.ReadAll().isEmpty());
}

// Bytes that arrived and were not read go with their connection: a close or a new connect
// leaves nothing to read.
TYPED_TEST(SocketContract, UnreadBytesGoWithTheirConnection) {
    for (const bool reconnect : {false, true}) {
        SCOPED_TRACE(reconnect ? "connect again" : "close");
        SocketRig<TypeParam> r;
        auto& s = r.b.socket();
        ASSERT_TRUE(r.Connect());
        int arrived = 0;
        s.OnDataArrival([&](int n) { arrived += n; });
        r.b.PeerSend("unread");
        ASSERT_TRUE(r.WaitFor([&] { return arrived == 6; }));
        if (reconnect)
            s.ConnectToHost(QStringLiteral("127.0.0.1"), 1);
        else
            s.Close();
        EXPECT_TRUE(s.ReadAll().isEmpty());
    }
}

// A connect that takes about a second, waited for inside a timer's callback (the login step
// does so inside a pump tick): a timer re-armed in that callback ticks inside the wait, one
// switched off does not. The peer takes connections again only after the wait has begun, so
// the connection comes after that.
TYPED_TEST(SocketContract, ASlowConnectWaitedForInsideATimersCallback) {
    for (const bool reArm : {true, false}) {
        SCOPED_TRACE(reArm ? "timer re-armed" : "timer switched off");
        SocketRig<TypeParam> r;
        auto& s = r.b.socket();
        const std::uint16_t port = r.b.Listen(Listening::QueueFull);
        ASSERT_NE(port, 0);
        int depth = 0, inside = 0;
        bool connected = false;
        std::unique_ptr<platform::Timer> t;
        t = r.Every(kTick, [&] {
            if (depth > 0) {
                if (++inside == 1)
                    r.Note(s.IsConnected() ? "tick, connected" : "tick, not connected");
                return;
            }
            ++depth;
            if (reArm)
                t->SetInterval(kTick);
            else
                t->SetEnabled(false);
            s.ConnectToHost(QStringLiteral("127.0.0.1"), port);
            r.b.Later(5 * kTick, [&] {
                r.Note("accepting");
                r.b.ResumeAccepting();
            });
            connected = r.WaitFor([&] { return s.IsConnected(); });
            r.Note("connected");
            t->SetEnabled(false);
            --depth;
        });
        ASSERT_TRUE(r.WaitFor([&] { return !t->Enabled() && depth == 0; }));
        EXPECT_TRUE(connected);
        EXPECT_EQ(inside > 0, reArm);
        const Log expected = reArm ? Log{"tick, not connected", "accepting", "connected"}
                                   : Log{"accepting", "connected"};
        EXPECT_EQ(r.log, expected);
        EXPECT_TRUE(r.WaitFor([&] { return r.b.PeerConnected(); }));
    }
}

}  // namespace
}  // namespace kestra::test
