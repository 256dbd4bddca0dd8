// A pump tick that waits (for the connection, in a show-down's pauses) lets window and socket
// events run, but never another tick: the waiting tick finishes first, and what it would have
// done twice it does once.
#include "support/ClientFixture.h"
#include "support/HandFrames.h"
#include "text/Gbk.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

class TickOverlap : public ClientFixture {};

// The server's accept queue is full: the first SYN is dropped and the connection comes up a
// second later, while the login job waits inside its tick.
TEST_F(TickOverlap, TheLoginTickWaitingASecondForTheConnectionPostsEachLobbyMessageOnce) {
    fake.socket.acceptAfterMs = 1000;
    ASSERT_TRUE(Start());
    fake.loop.Advance(5000);
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 771u));
    EXPECT_EQ(Count(net::cmd::kLogin), 1);
}

TEST_F(TickOverlap, AFrameWaitingBehindAShowDownIsHandledWhenTheShowDownIsOver) {
    LogIn();
    const char* names[] = {"me", "lefty", "oppo", "righty"};
    const int masks[] = {kMe, kLeft, kOpposite, kRight};
    for (int p = 0; p < 4; ++p) table().seats[p] = {names[p], static_cast<std::uint8_t>(masks[p])};
    Call([&] { fake.socket.InjectFrame(HandStartFrame(kLeft, 10, 5000, 30, 0)); });
    // Off the tick grid, as frames arrive: the arrival wakes the sleeping pump for its next tick.
    fake.loop.Advance(12025);

    net::Packet chat = ServerFrame(net::cmd::kChat);
    chat[6] = kRight;
    const QByteArray text = text::ToGbk(QStringLiteral("righty说道： gg"));
    std::copy(text.begin(), text.end(), chat.bytes.begin() + 16);
    const net::Packet result =
        ResultFrame(28, {{kOpposite, 800, 9, 9, 1, 3, true}, {kMe, 1200, 3, 4, 1, 7, true}});
    Call([&] { fake.socket.Inject(Wire(result) + Wire(chat)); });
    // The thread is busy for most of a period (a long repaint, say), so the next tick comes some
    // milliseconds late, as real ticks do.
    fake.loop.Post(1, [&] { fake.loop.Sleep(45); });

    // A second into the show-down the chat line still waits in the ring.
    auto chatShown = [&] { return !(Lines(0) + Lines(1)).filter(QStringLiteral("gg")).isEmpty(); };
    bool shownDuringShowDown = true;
    fake.loop.Post(1000, [&] { shownDuringShowDown = chatShown(); });
    fake.loop.Advance(30000);
    EXPECT_FALSE(shownDuringShowDown);
    EXPECT_TRUE(chatShown());
}

}  // namespace
}  // namespace kestra::test
