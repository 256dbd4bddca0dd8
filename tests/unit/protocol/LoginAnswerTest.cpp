/*
 * Drives the client's handling of login and reconnect answers through the fake socket, then checks
 * table state, status lines, lobby messages, the web panel and dialogs. Answer puts the result
 * byte at offset 15 of a server frame, and PutText copies raw bytes in at an offset. Through the
 * LoginAnswer fixture, each injected frame gets 100 ms of the fake loop. An accepted login takes
 * its options from bytes 9 and 11 and a page address from byte 16 onward. A refusal restores the
 * lobby and ends the app. The token tests follow the two token bytes of each frame.
 */
#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

net::Packet Answer(std::uint8_t code, std::uint8_t result) {
    net::Packet p = ServerFrame(code);
    p[15] = result;
    return p;
}

// No terminator is written, so the bytes after the text are whatever the frame already held.
void PutText(net::Packet& p, std::size_t offset, const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) p[offset + i] = std::uint8_t(text[i]);
}

class LoginAnswer : public ClientFixture {
protected:
    // 100 ms is enough for an answer handler that sets no long timers of its own.
    void Receive(const net::Packet& frame) {
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(100);
    }
};

TEST_F(LoginAnswer, AcceptedTakesTheOptionsAndShowsThePage) {
    StartAndLogIn();
    net::Packet answer = Answer(net::cmd::kLogin, 1);
    // Byte 9 becomes autoPlayThreshold and byte 11 becomes turnLength, as the expectations below
    // read back.
    answer[9] = 3;
    answer[11] = 12;
    PutText(answer, 16, "http://ads.example/kst/panel.php?t=1");
    Receive(answer);
    EXPECT_TRUE(table().loginAccepted);
    EXPECT_FALSE(table().loginSent);
    EXPECT_EQ(table().autoPlayThreshold, 3);
    EXPECT_EQ(table().turnLength, 12);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8("连接服务器成功！")));
    EXPECT_EQ(Lines(1).size(), 1);
    EXPECT_TRUE(client->context().keepAlive.Enabled());
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 771u, 771u));
    EXPECT_THAT(fake.web.navigated, ElementsAre("http://ads.example/kst/panel.php?t=1"));
    EXPECT_FALSE(Main("WebBrowser1").visible()) << "the panel waits for its page";
}

// The site is cut to host, port and path with no trailing slash, and user, query and fragment are
// dropped. An empty site or a non-web scheme falls back to the default line.
TEST_F(LoginAnswer, TheWelcomeLineNamesTheOperatorsSite) {
    struct Case {
        const char* what;
        QString site;
        const char* shown;
    };
    const Case cases[] = {
        {"none set", "", "欢迎光临Morrow山庄 www.morrow.example"},
        {"a site", "https://games.example.org/", "欢迎光临Morrow山庄 games.example.org"},
        {"a port and a path", "http://games.example.org:8080/kst/",
         "欢迎光临Morrow山庄 games.example.org:8080/kst"},
        {"a user, a query and a fragment", "https://u:pw@games.example.org/kst?a=1#top",
         "欢迎光临Morrow山庄 games.example.org/kst"},
        {"not a web address", "ftp://games.example.org/", "欢迎光临Morrow山庄 www.morrow.example"},
    };
    StartAndLogIn();
    for (const Case& c : cases) {
        table().operatorSite = c.site;
        Receive(Answer(net::cmd::kLogin, 1));
        EXPECT_THAT(Lines(1), ElementsAre(QString::fromUtf8(c.shown))) << c.what;
    }
}

TEST_F(LoginAnswer, AutomaticPlayTakesTwoSecondTurns) {
    ASSERT_TRUE(Start(LaunchLine("alice", "s3cret", 0, 1)));
    fake.loop.Advance(250);
    net::Packet answer = Answer(net::cmd::kLogin, 1);
    answer[11] = 12;
    Receive(answer);
    // Byte 11 still says 12, but automatic play from the launch line's last argument gives
    // two-second turns.
    EXPECT_EQ(table().turnLength, 2);
}

// The address goes at byte 16 of a 100-byte field. For example, the field_full case is 17 bytes of
// scheme and host plus 83 bytes of path, exactly 100.
struct PageCase {
    const char* what;
    QByteArray address;  // bytes 16..115
    bool shown;
};

class LoginAnswerPage : public LoginAnswer, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LoginAnswerPage, ShowsOnlyWebAddresses) {
    StartAndLogIn();
    net::Packet answer = Answer(net::cmd::kLogin, 1);
    PutText(answer, 16, GetParam().address);
    answer[116] = 'X';  // past the field: never part of the address
    Receive(answer);
    EXPECT_EQ(fake.web.navigated.size(), GetParam().shown ? 1u : 0u);
    EXPECT_FALSE(Main("WebBrowser1").visible()) << "never before a page has loaded";
    if (GetParam().shown) {
        // The navigated address stops at the field's end, so the byte placed at 116 never joins
        // it.
        EXPECT_FALSE(fake.web.navigated[0].contains('X'));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginAnswerPage,
    ::testing::Values(PageCase{"none", "", false}, PageCase{"https", "https://ads.example/", true},
                      PageCase{"field_full", "http://a.example/" + QByteArray(83, 'p'), true},
                      PageCase{"script", "javascript:alert(1)", false},
                      PageCase{"file", "file:///etc/passwd", false},
                      PageCase{"no_host", "http://", false},
                      PageCase{"high_bytes", "http://\xC4\xE3\xBA\xC3.example/", false}),
    [](const auto& test) { return std::string(test.param.what); });

struct LoginRefusalCase {
    const char* what;
    std::uint8_t result;
    const char* line;
};

class LoginRefusal : public LoginAnswer, public ::testing::WithParamInterface<LoginRefusalCase> {};

// Result 2 gives its own line, while 0, 3 and 255 share another, so any value but 1 and 2 is
// treated alike.
TEST_P(LoginRefusal, TellsThePlayerRestoresTheLobbyAndEnds) {
    StartAndLogIn();
    Receive(Answer(net::cmd::kLogin, GetParam().result));
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_FALSE(table().loginAccepted);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(GetParam().line)));
    // Message 22 first, then the restore.
    EXPECT_THAT(fake.lobby.Codes(), ElementsAre(22u, 771u, 22u, 274u));
    EXPECT_EQ(fake.lobby.Restores(), 1);
    // A refused login shows no message box, unlike the refused reconnection below.
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginRefusal,
    ::testing::Values(LoginRefusalCase{"start_failed", 2,
                                       "启动游戏失败，请重新在大厅就座后进入游戏！"},
                      LoginRefusalCase{"zero", 0, "验证错误，请重新在大厅就座后进入游戏！"},
                      LoginRefusalCase{"three", 3, "验证错误，请重新在大厅就座后进入游戏！"},
                      LoginRefusalCase{"all_bits", 255, "验证错误，请重新在大厅就座后进入游戏！"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(LoginAnswer, AnAcceptedReconnectionSaysSo) {
    LogIn();
    // Clearing the flag first shows that the reconnect answer itself sets it again.
    table().loginAccepted = false;
    Receive(Answer(net::cmd::kReconnectAnswer, 1));
    EXPECT_TRUE(table().loginAccepted);
    EXPECT_TRUE(table().reconnected);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8("正在重连服务器，请等待...！")));
    EXPECT_TRUE(Lines(1).isEmpty());
    EXPECT_FALSE(fake.app.Ended());
}

class ReconnectRefusal : public LoginAnswer, public ::testing::WithParamInterface<int> {};

TEST_P(ReconnectRefusal, ShowsAMessageBoxRestoresTheLobbyAndEnds) {
    LogIn();
    table().loginAccepted = false;
    // Results 0, 2 and 255 all end the app with one untitled box and one lobby restore.
    Receive(Answer(net::cmd::kReconnectAnswer, static_cast<std::uint8_t>(GetParam())));
    EXPECT_TRUE(fake.app.Ended());
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, QString::fromUtf8("重连服务器失败，退出后请重新入座！"));
    EXPECT_EQ(fake.dialogs.shown[0].title, "");
    EXPECT_EQ(fake.lobby.Restores(), 1);
    EXPECT_FALSE(table().loginAccepted);
    EXPECT_FALSE(table().reconnected);
}

INSTANTIATE_TEST_SUITE_P(Results, ReconnectRefusal, ::testing::Values(0, 2, 255));

class TokenCapture : public LoginAnswer {};

// The echo token is taken from the two token bytes of every frame but the reconnect answer. The
// accepted reconnect frame leaves 0x11 0x22, while the other commands, including 0 with a zero
// token, replace it.
TEST_F(TokenCapture, FollowsEveryFrameExceptTheReconnectAnswer) {
    LogIn();
    using Token = std::array<std::uint8_t, 2>;
    struct Step {
        net::Packet frame;
        Token token;
    };
    net::Packet accepted29 = ServerFrame(net::cmd::kReconnectAnswer, 0x99, 0x98);
    accepted29[15] = 1;
    net::Packet ignored16 = ServerFrame(net::cmd::kLeaveOrContinue, 0x21, 0x22);
    const std::vector<Step> steps = {
        {ServerFrame(net::cmd::kPlayerInfo, 0x11, 0x22), {0x11, 0x22}},
        {accepted29, {0x11, 0x22}},
        {ignored16, {0x21, 0x22}},
        {ServerFrame(5, 0x00, 0xFF), {0x00, 0xFF}},
        {ServerFrame(255, 0x7F, 0x80), {0x7F, 0x80}},
        {ServerFrame(0, 0, 0), {0, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Receive(steps[i].frame);
        EXPECT_EQ(transport().echoToken, steps[i].token) << "frame " << i;
    }
    // The reconnect frame was still handled, even though its token was not taken.
    EXPECT_TRUE(table().reconnected);
}

TEST_F(TokenCapture, ARefusedReconnectionLeavesTheTokenToo) {
    LogIn();
    Receive(ServerFrame(net::cmd::kPlayerInfo, 0x31, 0x32));
    // Byte 15 is zero, so this reconnection is refused, and the token from the player-information
    // frame is kept.
    Receive(ServerFrame(net::cmd::kReconnectAnswer, 0x01, 0x02));
    EXPECT_TRUE(fake.app.Ended());
    EXPECT_EQ(transport().echoToken, (std::array<std::uint8_t, 2>{0x31, 0x32}));
}

}  // namespace
}  // namespace kestra::test
