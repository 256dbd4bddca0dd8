// The sleeping pump against the eager one. The same scripted scenarios run on the virtual clock
// through a client of each kind; everything the outside sees (every byte written with its
// time, every change of the Scene with its time, every lobby message, sound and dialog) must be
// the same, while the sleeping client lets the quiet ticks pass without running them.
#include "diag/SceneDump.h"
#include "support/ClientFixture.h"
#include "support/HandFrames.h"
#include "text/Gbk.h"

namespace kestra::test {
namespace {

using net::PumpMode;

// One client on the fake platform, and a log of what it showed, wrote, posted and played, each
// line stamped with the virtual time it was seen at (to the millisecond).
class Recorded {
public:
    explicit Recorded(PumpMode mode) : bundle_(fake.bundle()) {
        fake.lobby.windows = {QStringLiteral("Morrow山庄"), QStringLiteral("Lobby")};
        client = std::make_unique<client::Client>(bundle_, sound, mode);
        // What the player sees while the client blocks (coins flying, tiles sliding).
        fake.loop.onSleep = [this](int) { Note(); };
    }

    // Lets ms pass a millisecond at a time, noting what changed after each.
    void Run(std::int64_t ms) {
        for (std::int64_t i = 0; i < ms; ++i) {
            fake.loop.Advance(1);
            Note();
        }
    }
    template <typename F>
    void Do(F&& f) {
        platform::Guard(std::forward<F>(f));
        Note();
    }
    void Server(const net::Packet& frame) {
        Do([&] { fake.socket.InjectFrame(frame); });
    }

    fakes::FakePlatform fake;
    fakes::RecordingSound sound;
    std::unique_ptr<client::Client> client;
    QStringList log;

private:
    void Note() {
        const QString at = QString::number(fake.loop.NowMs()) + " ";
        if (fake.socket.written.size() > writtenSeen_) {
            log << at + "wrote " + fake.socket.written.mid(writtenSeen_).toHex();
            writtenSeen_ = fake.socket.written.size();
        }
        for (; postsSeen_ < fake.lobby.posts.size(); ++postsSeen_) {
            const auto& post = fake.lobby.posts[postsSeen_];
            log << at + "lobby " + post.title + " " + QString::number(post.message.message) + " " +
                       QString::number(post.message.wParam) + " " +
                       QString::number(post.message.lParam);
        }
        for (; soundsSeen_ < sound.calls.size(); ++soundsSeen_)
            log << at + "sound " + sound.calls[soundsSeen_];
        for (; dialogsSeen_ < fake.dialogs.shown.size(); ++dialogsSeen_)
            log << at + "dialog " + fake.dialogs.shown[dialogsSeen_].text;
        if (client->scene().changed()) {
            client->scene().ClearChanged();
            const QByteArray dump = diag::SceneToJson(client->scene(), std::nullopt);
            if (dump != lastScene_) log << at + "scene " + QString::fromUtf8(dump);
            lastScene_ = dump;
        }
        if (fake.app.Ended() && !endNoted_) {
            endNoted_ = true;
            log << at + "ended";
        }
    }

    platform::Platform bundle_;
    qsizetype writtenSeen_ = 0;
    std::size_t postsSeen_ = 0;
    qsizetype soundsSeen_ = 0;
    std::size_t dialogsSeen_ = 0;
    QByteArray lastScene_;
    bool endNoted_ = false;
};

// A scenario: what the lobby, the server and the player do, and when.
using Script = std::function<void(Recorded&)>;

// The server accepts the login, with a ten-second turn.
void AcceptLogin(Recorded& r) {
    net::Packet answer = net::Packet::Command(net::cmd::kLogin);
    answer[11] = 10;
    answer[15] = 1;
    r.Server(answer);
}

void LogIn(Recorded& r) {
    r.Do([&] { r.client->Load(LaunchLine()); });
    r.Run(250);
    AcceptLogin(r);
    r.Run(300);
}

void Seat(Recorded& r) {
    const char* names[] = {"me", "lefty", "oppo", "righty"};
    const int masks[] = {kMe, kLeft, kOpposite, kRight};
    for (int p = 0; p < 4; ++p)
        r.client->table().seats[p] = {names[p], static_cast<std::uint8_t>(masks[p])};
}

void IdleAfterLogin(Recorded& r) {
    LogIn(r);
    r.Run(23456);  // keep-alives every five seconds, nothing else
}

void WholeHand(Recorded& r) {
    LogIn(r);
    Seat(r);
    r.Run(1234);
    r.Server(HandStartFrame(kLeft, 10, 5000, 30, 1));
    r.Run(9000);
    r.Server(StakingFrame({{kOpposite, 50}, {kMe, 300}, {kRight, 70}}));
    r.Run(1777);
    r.Do([&] { r.client->Click("MainForm", "ImgNum", 5); });
    r.Run(333);
    r.Do([&] { r.client->Click("MainForm", "Operation", 1); });
    r.Run(250);
    r.Server(StakeReport(kOpposite, 2, 20));
    r.Run(4000);
    r.Server(StakeReport(kMe, 2, 5));
    r.Run(3000);
    r.Server(ResultFrame(28, {{kOpposite, 800, 9, 9, 1, 3, true},
                              {kMe, 1200, 3, 4, 1, 7, true},
                              {kRight, 600, 1, 2, 2, 0, false}}));
    r.Run(15000);
    net::Packet end = ServerFrame(net::cmd::kSettlement);
    end[15] = 1;
    r.Server(end);
    r.Run(20000);  // the continue countdown runs out
}

void BankerDecides(Recorded& r) {
    LogIn(r);
    Seat(r);
    for (int hand : {0, 1}) {
        r.Server(HandStartFrame(kMe, 10, 5000, 30, hand));
        r.Run(12000);
        r.Server(ResultFrame(30, {{kLeft, 800, 1, 2, 2, 3, true}}));
        r.Run(15000);
    }
}

void DropAndReconnect(Recorded& r) {
    LogIn(r);
    Seat(r);
    r.Server(HandStartFrame(kLeft, 10, 5000, 30, 0));
    r.Run(5021);
    r.Do([&] { r.fake.socket.PeerClose(); });
    r.Run(4000);  // the first attempt connects again and writes the reconnect login
    net::Packet answer = ServerFrame(net::cmd::kReconnectAnswer, 0x99, 0x98);
    answer[15] = 1;
    r.Server(answer);
    r.Run(6000);
    r.Do([&] { r.fake.socket.PeerClose(); });
    r.Run(70000);  // never accepted this time: the attempts run out
}

void LobbyReset(Recorded& r) {
    LogIn(r);
    r.Run(3210);
    r.Do([&] { r.fake.lobby.Send(771); });  // leave the table
    r.Run(2000);
    r.Do([&] { r.fake.lobby.Send(1125); });
    r.Run(7000);
}

void Flood(Recorded& r) {
    LogIn(r);
    Seat(r);
    QByteArray burst;
    for (int i = 0; i < 40; ++i) burst += Wire(ServerFrame(0, 0x10, static_cast<std::uint8_t>(i)));
    r.Do([&] { r.fake.socket.Inject(burst); });
    r.Run(3000);
    // Frames trickling in a byte at a time.
    const QByteArray one = Wire(StakeReport(kRight, 2, 4));
    for (char byte : one) {
        r.Do([&] { r.fake.socket.Inject(QByteArray(1, byte)); });
        r.Run(3);
    }
    r.Run(5000);
}

void SilentHand(Recorded& r) {
    LogIn(r);
    Seat(r);
    r.Server(HandStartFrame(kLeft, 10, 5000, 30, 0));
    r.Run(520000);  // the server says nothing for longer than the receive watchdog allows
}

// A chat line from the player on the left: the history button blinks for eight steps.
void ChatBlink(Recorded& r) {
    LogIn(r);
    Seat(r);
    r.Run(777);
    net::Packet line = ServerFrame(net::cmd::kChat);
    line[6] = kLeft;
    const QByteArray text = text::ToGbk(QStringLiteral("lefty说道： hi"));
    std::copy(text.begin(), text.end(), line.bytes.begin() + 16);
    r.Server(line);
    r.Run(2000);
    r.Server(line);  // a second line while the first still blinks
    r.Run(5000);
}

// Through the proxy: the handshake's replies arrive in pieces, then the game's login.
void ThroughTheProxy(Recorded& r) {
    auto bytes = [](std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values) out.append(static_cast<char>(v));
        return out;
    };
    r.Do([&] { r.client->Load(LaunchLine("alice", "s3cret", 5)); });
    r.Run(120);
    r.Do([&] { r.fake.socket.Inject(bytes({5})); });
    r.Run(37);
    r.Do([&] { r.fake.socket.Inject(bytes({2})); });
    r.Run(80);
    r.Do([&] { r.fake.socket.Inject(bytes({1, 0})); });
    r.Run(64);
    r.Do([&] { r.fake.socket.Inject(bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38})); });
    r.Run(1500);
    AcceptLogin(r);
    r.Run(6000);
}

// The lobby asks for a new connection at a seated idle table (message 22), twice.
void LobbyAsksForANewConnection(Recorded& r) {
    LogIn(r);
    r.Run(4321);
    r.Do([&] { r.fake.lobby.Send(22); });
    r.Run(3000);
    r.Do([&] { r.fake.lobby.Send(22); });
    r.Run(7000);
}

// A watching client: five fields and a number, no chat, no countdowns of its own.
void Watching(Recorded& r) {
    r.Do([&] { r.client->Load(QStringLiteral("alice$s3cret$127.0.0.1$9000$东厅1号桌$7")); });
    r.Run(250);
    AcceptLogin(r);
    Seat(r);
    r.Run(2345);
    r.Server(HandStartFrame(kLeft, 10, 5000, 30, 0));
    r.Run(12000);
    r.Server(ResultFrame(28, {{kOpposite, 800, 9, 9, 1, 3, true}}));
    r.Run(15000);
}

// Automatic mode: the client stakes by itself when its one-second countdowns run out.
void AutomaticMode(Recorded& r) {
    r.Do([&] { r.client->Load(LaunchLine("alice", "s3cret", 0, 1)); });
    r.Run(250);
    AcceptLogin(r);
    Seat(r);
    r.Run(1500);
    r.Server(HandStartFrame(kLeft, 10, 5000, 30, 0));
    r.Run(3000);
    r.Server(StakingFrame({{kOpposite, 50}, {kMe, 300}, {kRight, 70}}));
    r.Run(6000);
    r.Server(ResultFrame(28, {{kMe, 1200, 3, 4, 1, 7, true}}));
    r.Run(16000);
    net::Packet end = ServerFrame(net::cmd::kSettlement);
    end[15] = 1;
    r.Server(end);
    r.Run(20000);
}

// The hot key in the middle of the staking: the game hides and plays by itself.
void HotKeyDuringStaking(Recorded& r) {
    LogIn(r);
    Seat(r);
    r.Server(HandStartFrame(kLeft, 10, 5000, 30, 0));
    r.Run(1000);
    r.Server(StakingFrame({{kOpposite, 50}, {kMe, 300}, {kRight, 70}}));
    r.Run(1234);
    r.Do([&] { r.client->KeyDown("MainForm", 112); });
    r.Run(15000);
}

struct Scenario {
    const char* name;
    Script script;
};
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Where two records part: their common time stamp and what each holds from a little before the
// first character that differs (a Scene dump runs to many kilobytes).
std::string Difference(const QString& eager, const QString& sleeping) {
    qsizetype at = 0;
    while (at < eager.size() && at < sleeping.size() && eager[at] == sleeping[at]) ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 60);
    return QStringLiteral("at character %1 of \"%2...\"\n  eager:    ...%3\n  sleeping: ...%4")
        .arg(at)
        .arg(eager.left(std::min<qsizetype>(40, eager.size())), eager.mid(from, 160),
             sleeping.mid(from, 160))
        .toStdString();
}

class SleepingPump : public ::testing::TestWithParam<Scenario> {};

TEST_P(SleepingPump, ShowsWritesAndPostsTheSameAsTheEagerPumpAtTheSameTimes) {
    Recorded eager(PumpMode::Eager);
    Recorded sleeping(PumpMode::Sleeping);
    GetParam().script(eager);
    GetParam().script(sleeping);
    ASSERT_GT(eager.log.size(), 3);
    const qsizetype common = std::min(eager.log.size(), sleeping.log.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (sleeping.log[i] != eager.log[i])
            FAIL() << "record " << i << " differs: " << Difference(eager.log[i], sleeping.log[i]);
    }
    const QStringList& longer = eager.log.size() > common ? eager.log : sleeping.log;
    EXPECT_EQ(sleeping.log.size(), eager.log.size())
        << "the first record only one pump has: "
        << (common < longer.size() ? longer[common].left(300).toStdString() : std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SleepingPump,
    ::testing::Values(Scenario{"IdleAfterLogin", IdleAfterLogin}, Scenario{"WholeHand", WholeHand},
                      Scenario{"BankerDecides", BankerDecides},
                      Scenario{"DropAndReconnect", DropAndReconnect},
                      Scenario{"LobbyReset", LobbyReset}, Scenario{"Flood", Flood},
                      Scenario{"SilentHand", SilentHand}, Scenario{"ChatBlink", ChatBlink},
                      Scenario{"ThroughTheProxy", ThroughTheProxy},
                      Scenario{"LobbyAsksForANewConnection", LobbyAsksForANewConnection},
                      Scenario{"Watching", Watching}, Scenario{"AutomaticMode", AutomaticMode},
                      Scenario{"HotKeyDuringStaking", HotKeyDuringStaking}),
    [](const auto& test) { return std::string(test.param.name); });

// The point of it all: a seated table with nothing to do wakes the process for the keep-alive
// only, where the eager pump ran twenty ticks a second.
TEST(SleepingPumpIdle, ASeatedIdleTableWakesForTheKeepAliveOnly) {
    Recorded eager(PumpMode::Eager);
    Recorded sleeping(PumpMode::Sleeping);
    for (Recorded* r : {&eager, &sleeping}) {
        LogIn(*r);
        Seat(*r);
    }
    const int eagerBefore = eager.fake.loop.timerFires();
    const int sleepingBefore = sleeping.fake.loop.timerFires();
    eager.fake.loop.Advance(60000);
    sleeping.fake.loop.Advance(60000);
    EXPECT_GE(eager.fake.loop.timerFires() - eagerBefore, 1200);
    // Twelve keep-alives, each with the tick that sends it and the one that finds the queue empty.
    EXPECT_LE(sleeping.fake.loop.timerFires() - sleepingBefore, 3 * 12);
    EXPECT_EQ(sleeping.fake.socket.Frames().size(), eager.fake.socket.Frames().size());
}

}  // namespace
}  // namespace kestra::test
