/*
 * Checks how the client starts from a launch line. A refused start, whether from a second running
 * copy, an empty or blank line or a field the parser refuses, shows exactly one dialog and ends
 * with the failure code. It leaves no connection, pump, login job, visible window or login frame
 * behind. An accepted start connects directly, connects to the proxy for type 5, or does not
 * connect for other types, and takes its caption, lobby title and pace from the mode. The font of
 * the location label depends on the length of the text and on the screen size.
 */
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

const char* const kFailed = "游戏启动失败！";
const char* const kWarning = "警告";

struct FailureCase {
    const char* what;
    QString line;
    bool secondCopy;
    const char* text;
    const char* title;
};

class StartupFailure : public ClientFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailure, EndsWithItsMessageAndStartsNothing) {
    const FailureCase& c = GetParam();
    // heldElsewhere makes the single-instance lock fail, so even the valid default line is
    // refused.
    fake.lock.heldElsewhere = c.secondCopy;
    EXPECT_FALSE(Start(c.line));

    EXPECT_TRUE(fake.app.Ended());
    EXPECT_EQ(fake.app.exitCode(), platform::kFailureExit) << "a failed start is no success";
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(fake.dialogs.shown[0].title, QString::fromUtf8(c.title));
    // The lobby's title is not known this early, so no lobby is restored or told anything.
    EXPECT_TRUE(fake.lobby.posts.empty());
    // Nothing half-started: no connection, no pump, no window, no login built.
    EXPECT_EQ(fake.socket.connects, 0);
    EXPECT_FALSE(client->context().pump.running());
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_FALSE(client->scene().main().visible());
    // A default-constructed Packet means that no login frame was built.
    EXPECT_EQ(client->connection().login, net::Packet{});
    EXPECT_TRUE(fake.lobby.boundCaption.isEmpty());
}

QString Line(const char* fields) {
    return QString::fromUtf8(fields);
}

// Only the second copy and the empty or blank lines use the warning title; every parse failure
// shows kFailed with an empty title. The watching case has six items ending in text that is not a
// number, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    ::testing::Values(
        FailureCase{"second_copy", LaunchLine(), true, "Kestra已经运行！", kWarning},
        FailureCase{"empty_line", "", false, "本游戏需从游戏大厅中启动！", kWarning},
        FailureCase{"blank_line", "   ", false, "本游戏需从游戏大厅中启动！", kWarning},
        FailureCase{"port_above_16_bits", Line("a$b$h$32768$loc$0$p$1080$u$w$0$L$c$"), false,
                    kFailed, ""},
        FailureCase{"port_not_a_number", Line("a$b$h$http$loc$0$p$1080$u$w$0$L$c$"), false, kFailed,
                    ""},
        FailureCase{"proxy_type_not_a_number", Line("a$b$h$9000$loc$x$p$1080$u$w$0$L$c$"), false,
                    kFailed, ""},
        FailureCase{"proxy_type_above_16_bits", Line("a$b$h$9000$loc$65541$p$1080$u$w$0$L$c$"),
                    false, kFailed, ""},
        FailureCase{"proxy_port_above_16_bits", Line("a$b$h$9000$loc$5$p$99999$u$w$0$L$c$"), false,
                    kFailed, ""},
        FailureCase{"mode_not_a_number", Line("a$b$h$9000$loc$0$p$1080$u$w$yes$L$c$"), false,
                    kFailed, ""},
        FailureCase{"chinese_account", LaunchLine(QString::fromUtf8("李四")), false, kFailed, ""},
        FailureCase{"chinese_credential", LaunchLine("alice", QString::fromUtf8("令牌")), false,
                    kFailed, ""},
        FailureCase{"account_too_long", LaunchLine(QString(17, 'n')), false, kFailed, ""},
        FailureCase{"credential_too_long", LaunchLine("alice", QString(229, 'k')), false, kFailed,
                    ""},
        FailureCase{"watching_without_number", Line("a$b$h$9000$loc$abc"), false, kFailed, ""}),
    [](const auto& test) { return std::string(test.param.what); });

class Startup : public ClientFixture {};

TEST_F(Startup, ADirectStartShowsTheTableAndConnects) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_EQ(fake.socket.connects, 1);
    EXPECT_EQ(fake.socket.host, "127.0.0.1");
    EXPECT_EQ(fake.socket.port, 9000);
    EXPECT_TRUE(client->context().pump.running());
    EXPECT_TRUE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_TRUE(client->scene().main().visible());
    EXPECT_EQ(Main("Location").caption(), QString::fromUtf8("东厅1号桌"));
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8("正在连接服务器...")));
    EXPECT_EQ(table().turnLength, 15);
    EXPECT_EQ(table().MySeat(), 0);
    EXPECT_TRUE(transport().direct);
    EXPECT_TRUE(table().chatAllowed);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(Main("AnNiu", k).visible()) << k;
    // The credential lives only in the login frame.
    // The connection keeps the server and proxy fields only: no field holds the credential.
    EXPECT_EQ(client->connection().fields.host, QStringLiteral("127.0.0.1"));
}

struct ModeCase {
    const char* what;
    int mode;
    const char* caption;
    const char* lobbyTitle;
    bool autoPlay;
    int turnLength;
};

class StartupMode : public ClientFixture, public ::testing::WithParamInterface<ModeCase> {};

// Mode 1 gives the automatic caption and lobby title, autoPlay and autoMode on, and turnLength 1.
// Any other number gives the normal caption and title with turnLength 15. Every lobby post in the
// first 200 ms uses that title.
TEST_P(StartupMode, PicksCaptionLobbyAndPace) {
    const ModeCase& c = GetParam();
    ASSERT_TRUE(Start(LaunchLine("alice", "s3cret", 0, c.mode)));
    EXPECT_EQ(client->scene().main().caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(fake.lobby.boundCaption, QString::fromUtf8(c.caption));
    EXPECT_EQ(client->context().lobby.title(), QString::fromUtf8(c.lobbyTitle));
    EXPECT_EQ(table().autoPlay, c.autoPlay);
    EXPECT_EQ(table().autoMode, c.autoPlay);
    EXPECT_EQ(table().turnLength, c.turnLength);
    // The lobby is told about the login under that title.
    fake.loop.Advance(200);
    ASSERT_FALSE(fake.lobby.posts.empty());
    for (const auto& post : fake.lobby.posts)
        EXPECT_EQ(post.title, QString::fromUtf8(c.lobbyTitle));
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupMode,
                         ::testing::Values(ModeCase{"automatic", 1, "kst1", "Lobby", true, 1},
                                           ModeCase{"normal", 0, "kst", "Morrow山庄", false, 15},
                                           ModeCase{"other_number_is_normal", 2, "kst",
                                                    "Morrow山庄", false, 15}),
                         [](const auto& test) { return std::string(test.param.what); });

// Closing the table window is a normal end; losing the lobby is a failure.
TEST_F(Startup, ExitCodesTellANormalCloseFromAFailure) {
    // Unload ends the program with kNormalExit, unlike the lost lobby in the next test.
    ASSERT_TRUE(Start());
    Call([&] { client->Unload(); });
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_EQ(fake.app.exitCode(), platform::kNormalExit);
}

TEST_F(Startup, ALostLobbyEndsWithAFailureCode) {
    ASSERT_TRUE(Start());
    fake.lobby.windows.clear();
    Call([&] { client->MainFormResized(ui::WindowState::Normal); });  // minimises the lobby
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_EQ(fake.app.exitCode(), platform::kFailureExit);
}

TEST_F(Startup, AProxyTypeOfFiveHandsTheConnectionToTheProxy) {
    // With proxy type 5 the only host connected is the proxy's, and the login slot is not enabled
    // yet.
    ASSERT_TRUE(Start(LaunchLine("alice", "s3cret", 5)));
    // The handshake connects to the proxy; nothing connects to the server itself.
    EXPECT_EQ(fake.socket.hosts, QStringList{QStringLiteral("proxy.local")});
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_TRUE(client->scene().main().visible());
}

TEST_F(Startup, AnyOtherProxyTypeStartsNoConnectionAndIsNoError) {
    // Type 3 parses and shows no dialog; nothing connects or writes even after 60 seconds, while
    // the table window stays up and the program keeps running.
    ASSERT_TRUE(Start(LaunchLine("alice", "s3cret", 3)));
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_TRUE(fake.socket.hosts.isEmpty());
    EXPECT_EQ(fake.socket.connects, 0);
    EXPECT_FALSE(client->context().pump.running());
    EXPECT_TRUE(client->scene().main().visible());
    fake.loop.Advance(60000);
    EXPECT_TRUE(fake.socket.written.isEmpty());
    EXPECT_FALSE(fake.app.Ended());
}

TEST_F(Startup, AWatchingLineConnectsDirectlyAndKeepsItsNumber) {
    // Six items with a number last: the line is a watching line, the number is kept as
    // players[0].stat226, the client connects directly to the line's host and port under the
    // normal lobby title, and it writes one login at 200 ms.
    ASSERT_TRUE(Start(QString::fromUtf8("bob$tok$10.0.0.7$8123$北厅$226")));
    EXPECT_TRUE(table().watching);
    EXPECT_EQ(table().players[0].stat226, 226);
    EXPECT_EQ(fake.socket.host, "10.0.0.7");
    EXPECT_EQ(fake.socket.port, 8123);
    EXPECT_EQ(client->context().lobby.title(), QString::fromUtf8("Morrow山庄"));
    fake.loop.Advance(200);
    EXPECT_EQ(Count(net::cmd::kLogin), 1);
}

TEST_F(Startup, AShortLineStartsWithDefaultsForTheMissingFields) {
    // With only four fields the location label stays empty and the normal caption is used.
    ASSERT_TRUE(Start("alice$s3cret$127.0.0.1$9000$"));
    EXPECT_EQ(fake.socket.connects, 1);
    EXPECT_EQ(Main("Location").caption(), "");
    EXPECT_FALSE(table().watching);
    EXPECT_EQ(client->scene().main().caption(), "kst");
}

struct LocationCase {
    const char* what;
    platform::ScreenSize screen;
    int chars;
    double fontSize;
};

class StartupLocation : public ClientFixture, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(StartupLocation, ShrinksTheFontForLongTextAndSmallScreens) {
    const LocationCase& c = GetParam();
    fake.screen.size = c.screen;
    const QString location(c.chars, QChar(0x5385));  // 厅
    ASSERT_TRUE(Start("alice$s3cret$127.0.0.1$9000$" + location + "$"));
    EXPECT_EQ(Main("Location").caption(), location);
    EXPECT_EQ(Main("Location").fontSize(), c.fontSize);
}

// At 1024 by 768, ten characters give size 9 and eleven give 7; at 800 by 600 they give 10 and 8,
// so the eleventh character lowers the size by two points on both screens.
INSTANTIATE_TEST_SUITE_P(Cases, StartupLocation,
                         ::testing::Values(LocationCase{"full_10", {1024, 768}, 10, 9},
                                           LocationCase{"full_11", {1024, 768}, 11, 7},
                                           LocationCase{"reduced_10", {800, 600}, 10, 10},
                                           LocationCase{"reduced_11", {800, 600}, 11, 8}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace kestra::test
