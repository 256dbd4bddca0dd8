// The keep-alive while seated, and the watchdog that gives up a hand the server went silent in.

#include "support/ClientFixture.h"
#include "table/PumpJobs.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

const char* const kLost = "已经与服务器断开连接，请重新入座！";

class KeepAlive : public ClientFixture {};

TEST_F(KeepAlive, StartsWithTheLoginAnswerAndSendsEveryFiveSeconds) {
    StartAndLogIn();
    table().SetMySeat(4);
    fake.loop.Advance(20000);
    EXPECT_EQ(Count(net::cmd::kKeepAlive), 0);  // nothing before the server answers

    AnswerLogin();  // handled 100 ms after it arrives
    const std::int64_t answeredAt = fake.loop.NowMs();
    fake.loop.Advance(5000 - 1);
    EXPECT_EQ(Count(net::cmd::kKeepAlive), 0);
    fake.loop.Advance(1 + 50);  // queued at 5 s, written by the next tick
    ASSERT_EQ(Count(net::cmd::kKeepAlive), 1);
    EXPECT_EQ(Written(net::cmd::kKeepAlive)[0], net::Packet::FromSeat(net::cmd::kKeepAlive, 4));

    fake.loop.Advance(answeredAt + 60000 - fake.loop.NowMs());
    EXPECT_EQ(Count(net::cmd::kKeepAlive), 11);
    fake.loop.Advance(50);
    EXPECT_EQ(Count(net::cmd::kKeepAlive), 12);
}

TEST_F(KeepAlive, StopsWhenTheTableIsReset) {
    LogIn();
    fake.loop.Advance(5100);
    ASSERT_EQ(Count(net::cmd::kKeepAlive), 1);
    fake.socket.PeerClose();  // outside a hand: back to the lobby
    fake.loop.Advance(100);
    ASSERT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
    fake.socket.Accept();
    fake.loop.Advance(30000);
    EXPECT_EQ(Count(net::cmd::kKeepAlive), 1);
    EXPECT_EQ(transport().sendRing.Fill(), 0);
}

// The receive job runs every 100 ms once data has arrived; during a hand each run without a
// frame counts.
class Watchdog : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        Event([&] { table().inGame = true; });
    }
    // The count as it stands now (a sleeping pump adds the runs it let pass when woken).
    int Silence() {
        Event([] {});
        return transport().silenceCount;
    }
    // Lets receive runs pass until the count stands at n.
    void SilentUntil(int n) {
        for (int guard = 0; guard < 12000 && Silence() < n; ++guard) fake.loop.Advance(50);
        ASSERT_EQ(Silence(), n);
    }
};

TEST_F(Watchdog, GivesUpAHandAfter5000SilentReceiveRuns) {
    const std::int64_t start = fake.loop.NowMs();
    SilentUntil(4999);
    EXPECT_NEAR(static_cast<double>(fake.loop.NowMs() - start), 499900, 100);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
    EXPECT_EQ(fake.lobby.Restores(), 0);

    fake.loop.Advance(100);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
    EXPECT_EQ(fake.lobby.Restores(), 1);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kLost)));
    EXPECT_FALSE(table().inGame);
    EXPECT_FALSE(table().tablePrepared);
    EXPECT_EQ(Silence(), 0);
    EXPECT_FALSE(client->context().pump.running());
    EXPECT_FALSE(client->context().keepAlive.Enabled());
    EXPECT_FALSE(fake.socket.IsConnected());
    EXPECT_FALSE(fake.app.Ended());

    // The line is still there when the player brings the table back.
    Call([&] { client->MainFormResized(ui::WindowState::Normal); });
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kLost)));
}

TEST_F(Watchdog, AFrameDuringTheHandStartsTheCountAgain) {
    SilentUntil(4000);
    fake.socket.InjectFrame(ServerFrame(0, 1));
    fake.loop.Advance(100);
    EXPECT_EQ(Silence(), 0);
    SilentUntil(4999);
    EXPECT_EQ(fake.lobby.Restores(), 0);
    fake.loop.Advance(100);
    EXPECT_EQ(fake.lobby.Restores(), 1);
}

TEST_F(Watchdog, CountsOnlyDuringAHand) {
    Event([&] { table().inGame = false; });
    fake.loop.Advance(600000);
    EXPECT_EQ(Silence(), 0);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Normal);
}

TEST_F(Watchdog, EndsTheProgramWhenTheLobbyIsGone) {
    SilentUntil(4999);
    fake.lobby.windows.clear();
    fake.loop.Advance(100);
    EXPECT_TRUE(fake.app.Ended());
}

}  // namespace
}  // namespace kestra::test
