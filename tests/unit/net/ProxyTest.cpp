// The SOCKS5 handshake on the fake platform: the exact bytes of each message, replies in
// pieces, every refusal and malformed reply, the wait for the proxy, and the game that follows
// through the tunnel.
#include <QLoggingCategory>
#include <initializer_list>

#include "connection/Proxy.h"
#include "protocol/LoginAnswer.h"
#include "support/ClientFixture.h"
#include "table/PumpJobs.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

// Each value is cut to one byte by the cast, so values above 127 land as their low eight bits.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// The SOCKS5 user name and password message: version 1, then the user and the password, each as
// one length byte followed by its bytes.
QByteArray Auth(const QByteArray& user, const QByteArray& password) {
    return Bytes({1, static_cast<int>(user.size())}) + user +
           Bytes({static_cast<int>(password.size())}) + password;
}

// Version 5 offering two methods, none (0) and user name and password (2); the cases below show
// the same greeting whether or not the line carries credentials.
const QByteArray kGreeting = Bytes({5, 2, 0, 2});
// The proxy's choice: version 5, then the method it picked.
const QByteArray kChoosePassword = Bytes({5, 2});
const QByteArray kChooseNone = Bytes({5, 0});
// Version 1 and status 0: the credentials are accepted.
const QByteArray kAuthOk = Bytes({1, 0});
// The tunnel is open; the proxy's bound address is 127.0.0.1:1080.
const QByteArray kTunnelOpen = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38});
// The default line's server, 127.0.0.1:9000.
const QByteArray kConnectDefault = Bytes({5, 1, 0, 1, 127, 0, 0, 1, 0x23, 0x28});

// These texts are compared character for character with dialog texts and log lines.
const char* const kRequestFailed = "请求代理失败！";
const char* const kLoginFailed = "代理服务器用户验证失败！";
const char* const kTunnelFailed = "通过代理连接主站失败！";
const char* const kProxyConnected = "连接代理服务器成功！";

// A normal-mode line through the proxy at proxy.local:1080.
QString ProxyLine(const QString& host = "127.0.0.1", int port = 9000, const QString& user = "puser",
                  const QString& password = "ppass") {
    // Fields are separated by '$': the game server's host and port are the third and fourth, the
    // proxy's host and port the seventh and eighth, and the proxy's user and password fill the
    // ninth and tenth through a single two-argument arg call.
    return QStringLiteral("alice$s3cret$%1$%2$东厅1号桌$5$proxy.local$1080$%3$%4$0$$$")
        .arg(host)
        .arg(port)
        .arg(user, password);
}

// A fixture for a client whose line goes through the proxy; replies are injected into the fake
// socket as if the proxy sent them, and everything the client writes builds up in
// fake.socket.written.
class ProxyHandshake : public ClientFixture {
protected:
    void Reply(const QByteArray& bytes) { fake.socket.Inject(bytes); }
    // The default line's handshake with user name and password, up to the open tunnel.
    void Handshake() {
        // Start returns with the greeting written, so the three replies answer the greeting, the
        // credentials and the connect request in turn.
        ASSERT_TRUE(Start(ProxyLine()));
        Reply(kChoosePassword);
        Reply(kAuthOk);
        Reply(kTunnelOpen);
    }
    static QByteArray HandshakeBytes() {
        return kGreeting + Auth("puser", "ppass") + kConnectDefault;
    }
    // The frames written after the first `skip` bytes (the proxy's messages).
    std::vector<net::Packet> FramesAfter(qsizetype skip) const {
        std::vector<net::Packet> frames;
        const QByteArray game = fake.socket.written.mid(skip);
        // Steps through whole frames only; a trailing part shorter than kFrameSize is left out.
        for (qsizetype at = 0; at + qsizetype(net::kFrameSize) <= game.size();
             at += net::kFrameSize) {
            net::Packet p;
            std::copy_n(game.constData() + at, net::kFrameSize, p.bytes.begin());
            frames.push_back(p);
        }
        return frames;
    }
    // Skips the default line's handshake, whose length is set by the credentials above.
    std::vector<net::Packet> GameFrames() const { return FramesAfter(HandshakeBytes().size()); }
    bool Posted(std::uint32_t code) const {
        const auto codes = fake.lobby.Codes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
};

// ---- The bytes of each message --------------------------------------------------------------

struct BytesCase {
    const char* what;
    QString line;
    std::vector<QByteArray> replies;
    QByteArray written;  // everything on the wire afterwards
};

class ProxyMessages : public ProxyHandshake, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(ProxyMessages, AreWrittenExactly) {
    const BytesCase& c = GetParam();
    ASSERT_TRUE(Start(c.line));
    for (const QByteArray& reply : c.replies) Reply(reply);

    // Hex with spaces gives a readable byte-by-byte difference when the check fails.
    EXPECT_EQ(fake.socket.written.toHex(' '), c.written.toHex(' '));
    EXPECT_EQ(fake.socket.host, "proxy.local");
    EXPECT_EQ(fake.socket.port, 1080);
    // The client connects once, to the proxy's address rather than the game server's.
    EXPECT_EQ(fake.socket.connects, 1);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_FALSE(transport().direct);
    // Until the tunnel opens, the transport is not direct and the pump stays stopped, yet the
    // login already counts as sent and the connection check runs instead of the login job.
    EXPECT_FALSE(client->context().pump.running());
    EXPECT_TRUE(table().loginSent);
    EXPECT_TRUE(transport().jobs.Enabled(table::kConnectionCheckSlot));
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyMessages,
    ::testing::Values(
        BytesCase{"greeting_with_credentials", ProxyLine(), {}, kGreeting},
        BytesCase{
            "greeting_without_credentials", ProxyLine("127.0.0.1", 9000, "", ""), {}, kGreeting},
        BytesCase{"user_and_password",
                  ProxyLine(),
                  {kChoosePassword},
                  kGreeting + Bytes({1, 5, 'p', 'u', 's', 'e', 'r', 5, 'p', 'p', 'a', 's', 's'})},
        BytesCase{"empty_user_and_password",
                  ProxyLine("127.0.0.1", 9000, "", ""),
                  {kChoosePassword},
                  kGreeting + Bytes({1, 0, 0})},
        BytesCase{"longest_user_and_password",
                  ProxyLine("127.0.0.1", 9000, QString(255, 'u'), QString(255, 'w')),
                  {kChoosePassword},
                  kGreeting + Auth(QByteArray(255, 'u'), QByteArray(255, 'w'))},
        BytesCase{"connect_after_the_password",
                  ProxyLine("10.1.2.3", 515),
                  {kChoosePassword, kAuthOk},
                  kGreeting + Auth("puser", "ppass") + Bytes({5, 1, 0, 1, 10, 1, 2, 3, 2, 3})},
        BytesCase{"connect_without_authentication",
                  ProxyLine("10.1.2.3", 515),
                  {kChooseNone},
                  kGreeting + Bytes({5, 1, 0, 1, 10, 1, 2, 3, 2, 3})},
        BytesCase{"connect_to_the_highest_port",
                  ProxyLine("192.168.0.255", 32767),
                  {kChooseNone},
                  kGreeting + Bytes({5, 1, 0, 1, 192, 168, 0, 255, 0x7f, 0xff})},
        BytesCase{"connect_to_a_host_name",
                  ProxyLine("game.example", 9000),
                  {kChooseNone},
                  kGreeting + Bytes({5, 1, 0, 3, 12}) + "game.example" + Bytes({0x23, 0x28})},
        BytesCase{"a_number_above_255_makes_a_name",
                  ProxyLine("1.2.3.256", 80),
                  {kChooseNone},
                  kGreeting + Bytes({5, 1, 0, 3, 9}) + "1.2.3.256" + Bytes({0, 80})}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(ProxyMessageBuilders, WriteEachCharacterAsItsSingleByteCode) {
    // é has the single-byte code 0xe9 and goes out as it is, while 密 has none and is written as
    // '?'. A 300-character user is cut to 255 bytes: 1 + 1 + 255 + 1 bytes with the empty
    // password.
    EXPECT_EQ(net::ProxyAuthentication(QString::fromUtf8("é"), QString::fromUtf8("密")),
              Bytes({1, 1, 0xe9, 1, '?'}));
    EXPECT_EQ(net::ProxyAuthentication(QString(300, 'x'), "").size(), 3 + 255);
    // An empty host, or one over 255 bytes, gives no request; 255 bytes is the most, making four
    // header bytes, a length byte, the name and two port bytes.
    EXPECT_FALSE(net::ProxyConnectRequest("", 9000).has_value());
    EXPECT_FALSE(net::ProxyConnectRequest(QString(256, 'h'), 9000).has_value());
    EXPECT_EQ(net::ProxyConnectRequest(QString(255, 'h'), 1)->size(), 5 + 255 + 2);
}

// ---- Replies in pieces ----------------------------------------------------------------------

struct TunnelReplyCase {
    const char* what;
    QByteArray reply;  // a granted tunnel's whole reply
};

class ProxyPieces : public ProxyHandshake, public ::testing::WithParamInterface<TunnelReplyCase> {};

TEST_P(ProxyPieces, WaitForTheWholeReplyBeforeGoingOn) {
    ASSERT_TRUE(Start(ProxyLine()));
    // The greeting's answer is held until both of its bytes are there; the second byte brings out
    // the credentials, and the two bytes of their answer bring out the connect request.
    Reply(Bytes({5}));
    EXPECT_EQ(fake.socket.written, kGreeting) << "one byte is not yet an answer";
    Reply(Bytes({2}));
    EXPECT_EQ(fake.socket.written, kGreeting + Auth("puser", "ppass"));
    Reply(Bytes({1}));
    Reply(Bytes({0}));
    ASSERT_EQ(fake.socket.written, HandshakeBytes());

    const QByteArray& reply = GetParam().reply;
    // Every byte but the last leaves the reply incomplete, whatever its address type: the reply is
    // 10 bytes for IPv4, 16 for the nine-character name and 22 for IPv6.
    for (qsizetype i = 0; i + 1 < reply.size(); ++i) {
        Reply(reply.mid(i, 1));
        ASSERT_EQ(fake.socket.written, HandshakeBytes()) << "after byte " << i;
        ASSERT_FALSE(transport().direct);
    }
    Reply(reply.right(1));
    const auto frames = GameFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], client->connection().login);
    EXPECT_TRUE(transport().direct);
    EXPECT_EQ(transport().recvRing.Fill(), 0) << "no byte of the reply reaches the game";
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyPieces,
    ::testing::Values(
        TunnelReplyCase{"ipv4_address", kTunnelOpen},
        TunnelReplyCase{"name", Bytes({5, 0, 0, 3, 9}) + "localhost" + Bytes({0x04, 0x38})},
        TunnelReplyCase{"ipv6_address", Bytes({5, 0, 0, 4, 0, 0, 0, 0, 0, 0,    0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 1, 0x04, 0x38})}),
    [](const auto& test) { return std::string(test.param.what); });

// ---- Refusals and malformed replies ---------------------------------------------------------

struct ProxyRefusalCase {
    const char* what;
    QString line;
    std::vector<QByteArray> replies;
    const char* text;
};

class ProxyRefusal : public ProxyHandshake,
                     public ::testing::WithParamInterface<ProxyRefusalCase> {};

TEST_P(ProxyRefusal, ShowsItsMessageClosesTheSocketAndStartsNothing) {
    const ProxyRefusalCase& c = GetParam();
    ASSERT_TRUE(Start(c.line));
    // Posts from start-up are cleared so that the check below sees only what the replies caused.
    fake.lobby.posts.clear();
    for (const QByteArray& reply : c.replies) Reply(reply);

    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(fake.dialogs.shown[0].title, QString()) << "no title of its own";
    EXPECT_FALSE(fake.socket.IsConnected());
    EXPECT_EQ(fake.socket.closes, 1);
    // Fewer bytes than one frame were written, so the login frame never went out.
    EXPECT_LT(fake.socket.written.size(), qsizetype(net::kFrameSize)) << "no login frame";
    EXPECT_TRUE(fake.lobby.posts.empty()) << "no 771, and the lobby is not restored";
    EXPECT_FALSE(client->context().pump.running());
    EXPECT_FALSE(fake.app.Ended());

    // The client waits for the lobby: late bytes and time change nothing.
    const QByteArray written = fake.socket.written;
    Reply(kTunnelOpen);
    fake.loop.Advance(60000);
    EXPECT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.socket.written, written);
    EXPECT_EQ(fake.socket.connects, 1);
    EXPECT_FALSE(fake.app.Ended());
}

// Each step checks version and status. A greeting answer must be version 5 with an offered method,
// a credentials answer must be 1 0, and a connect reply must be version 5 with status 0 and
// address type 1, 3 or 4; anything else fails with that step's text. A refusal is recognised from
// the first two bytes, before the rest of the reply arrives, and a server name over 255 bytes
// fails at the connect step.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyRefusal,
    ::testing::Values(
        ProxyRefusalCase{"greeting_other_version", ProxyLine(), {Bytes({4, 2})}, kRequestFailed},
        ProxyRefusalCase{
            "greeting_no_acceptable_method", ProxyLine(), {Bytes({5, 0xff})}, kRequestFailed},
        ProxyRefusalCase{"greeting_unoffered_method", ProxyLine(), {Bytes({5, 1})}, kRequestFailed},
        ProxyRefusalCase{
            "greeting_refused_in_pieces", ProxyLine(), {Bytes({5}), Bytes({0xff})}, kRequestFailed},
        ProxyRefusalCase{
            "password_refused", ProxyLine(), {kChoosePassword, Bytes({1, 1})}, kLoginFailed},
        ProxyRefusalCase{"password_answer_other_version",
                         ProxyLine(),
                         {kChoosePassword, Bytes({5, 0})},
                         kLoginFailed},
        ProxyRefusalCase{"tunnel_refused",
                         ProxyLine(),
                         {kChoosePassword, kAuthOk, Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})},
                         kTunnelFailed},
        ProxyRefusalCase{"tunnel_refused_in_pieces",
                         ProxyLine(),
                         {kChooseNone, Bytes({5}), Bytes({4})},
                         kTunnelFailed},
        ProxyRefusalCase{"tunnel_answer_other_version",
                         ProxyLine(),
                         {kChooseNone, Bytes({4, 0, 0, 1, 0, 0, 0, 0, 0, 0})},
                         kTunnelFailed},
        ProxyRefusalCase{"tunnel_unknown_address_type",
                         ProxyLine(),
                         {kChooseNone, Bytes({5, 0, 0, 9, 0, 0, 0, 0, 0, 0})},
                         kTunnelFailed},
        ProxyRefusalCase{
            "server_name_too_long", ProxyLine(QString(256, 'h')), {kChooseNone}, kTunnelFailed}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(ProxyHandshake, AServerNameTooLongIsNeverSent) {
    ASSERT_TRUE(Start(ProxyLine(QString(256, 'h'))));
    Reply(kChooseNone);
    // No connect request is written: only the greeting is on the wire.
    EXPECT_EQ(fake.socket.written, kGreeting);
}

struct OverflowCase {
    int bytes;
    bool ends;
};

class ProxyOverflow : public ProxyHandshake, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(ProxyOverflow, AWholeBufferInOneReadRestoresTheLobbyAndEnds) {
    ASSERT_TRUE(Start(ProxyLine()));
    fake.lobby.posts.clear();
    // The flood starts with the answer 5 2 and is all zeros after it; 1024 bytes in a single read
    // end the client and restore the lobby once with no dialog, while 1023 bytes are taken as that
    // answer.
    QByteArray flood(GetParam().bytes, '\0');
    flood[0] = 5;
    flood[1] = 2;
    Reply(flood);
    EXPECT_EQ(fake.app.Ended(), GetParam().ends);
    EXPECT_EQ(fake.lobby.Restores(), GetParam().ends ? 1 : 0);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    // Below the limit the two first bytes are the answer, and the rest is forgotten.
    if (!GetParam().ends) {
        // Only the credentials follow and no connect request, so the zeros after the answer were
        // not taken as the credentials' answer.
        EXPECT_EQ(fake.socket.written, kGreeting + Auth("puser", "ppass"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProxyOverflow,
                         ::testing::Values(OverflowCase{1023, false}, OverflowCase{1024, true}));

// ---- The tunnel open: the game goes on as on a direct connection ------------------------------

TEST_F(ProxyHandshake, AnOpenTunnelWritesTheLoginAndStartsThePump) {
    Handshake();
    const auto frames = GameFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code(), net::cmd::kLogin);
    // The line's user and password sit at bytes 16 and 32 of the login frame.
    EXPECT_EQ(frames[0][16], 'a');
    EXPECT_EQ(frames[0][32], 's');
    // Exactly one frame follows the handshake bytes.
    EXPECT_EQ(fake.socket.written.size(), HandshakeBytes().size() + qsizetype(net::kFrameSize));
    EXPECT_TRUE(transport().direct);
    EXPECT_TRUE(table().loginSent);
    EXPECT_TRUE(client->context().pump.running());
    EXPECT_TRUE(transport().jobs.Enabled(table::kConnectionCheckSlot));
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kProxyConnected)));
    EXPECT_TRUE(Posted(771));
    EXPECT_FALSE(Posted(22)) << "only the direct connection announces itself with 22";

    // The pump never writes the login a second time.
    fake.loop.Advance(1000);
    EXPECT_EQ(GameFrames().size(), 1u);
}

TEST_F(ProxyHandshake, BytesInTheTunnelsReplyReadStayWithTheProxy) {
    ASSERT_TRUE(Start(ProxyLine()));
    Reply(kChooseNone);
    // The reply and a whole frame in the same read: none of it is the game's.
    Reply(kTunnelOpen + Wire(ServerFrame(net::cmd::kLogin)));
    EXPECT_TRUE(transport().direct);
    // The frame's bytes never reach the receive ring, so the login answer inside it is never
    // handled.
    EXPECT_EQ(transport().recvRing.Fill(), 0);
    fake.loop.Advance(200);
    EXPECT_FALSE(table().loginAccepted);
}

TEST_F(ProxyHandshake, TheServersAnswerThroughTheTunnelIsPlayedAsUsual) {
    Handshake();
    AnswerLogin();
    EXPECT_TRUE(table().loginAccepted);
    EXPECT_FALSE(table().loginSent);
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(protocol::kLoginOkLine)));
    EXPECT_TRUE(client->context().keepAlive.Enabled());
    // 5100 ms after the login is accepted, a keep-alive is the second frame written through the
    // tunnel.
    fake.loop.Advance(5100);
    const auto frames = GameFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].code(), net::cmd::kKeepAlive);
}

TEST_F(ProxyHandshake, WritesTheLoginFrameAsItStandsForAReconnection) {
    Handshake();
    AnswerLogin();
    fake.lobby.Send(1024);  // a quiet table, so that only the handshake below runs
    // Byte 3 holds the frame's code, which code() reads back below; the frame goes out as set,
    // without being rebuilt.
    client->connection().login[3] = net::cmd::kReconnectLogin;
    const qsizetype mark = fake.socket.written.size();
    // Connect with Reconnection repeats the whole handshake, from the greeting on, before the
    // frame goes out.
    Call([&] { client->proxy().Connect(connection::Proxy::Start::Reconnection); });
    Reply(kChoosePassword);
    Reply(kAuthOk);
    Reply(kTunnelOpen);
    const auto frames = FramesAfter(mark + HandshakeBytes().size());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code(), net::cmd::kReconnectLogin);
    EXPECT_EQ(fake.socket.written.mid(mark, HandshakeBytes().size()), HandshakeBytes());
}

TEST_F(ProxyHandshake, AConnectionLostInAHandComesBackThroughTheProxy) {
    Handshake();
    AnswerLogin();
    table().inGame = true;
    const qsizetype mark = fake.socket.written.size();
    fake.socket.PeerClose();
    fake.loop.Advance(3500);  // the loss is noticed, and the first attempt comes 3 s later
    // The second connect goes to the proxy again, not to the game server.
    ASSERT_EQ(fake.socket.connects, 2);
    EXPECT_EQ(fake.socket.host, "proxy.local");
    EXPECT_EQ(fake.socket.written.mid(mark), kGreeting);
    Reply(kChoosePassword);
    Reply(kAuthOk);
    Reply(kTunnelOpen);
    const auto frames = FramesAfter(mark + HandshakeBytes().size());
    ASSERT_FALSE(frames.empty());
    // With inGame set when the connection dropped, the first frame through the new tunnel carries
    // kReconnectLogin.
    EXPECT_EQ(frames[0].code(), net::cmd::kReconnectLogin);
    EXPECT_TRUE(transport().direct);
}

// ---- The lobby's message 22 ------------------------------------------------------------------

TEST_F(ProxyHandshake, TheLobbysCallConnectsThroughTheProxyAgain) {
    Handshake();
    AnswerLogin();
    fake.lobby.Send(1024);  // leave and reset
    ASSERT_FALSE(fake.socket.IsConnected());
    // Leaving locks button 2, and the lobby's 22 unlocks it as it reconnects.
    ASSERT_TRUE(table().buttonLocked[2]);
    const qsizetype mark = fake.socket.written.size();
    fake.lobby.posts.clear();

    // Message 22 opens a new proxy connection at once and writes the greeting; the login job stays
    // off because the tunnel is not open yet.
    fake.lobby.Send(22);
    EXPECT_EQ(fake.socket.connects, 2);
    EXPECT_EQ(fake.socket.host, "proxy.local");
    EXPECT_EQ(fake.socket.port, 1080);
    EXPECT_EQ(fake.socket.written.mid(mark), kGreeting);
    EXPECT_FALSE(transport().direct);
    EXPECT_FALSE(table().buttonLocked[2]);
    EXPECT_FALSE(transport().jobs.Enabled(table::kLoginSlot));

    // The proxy's user name and password are still there for the second login to the proxy.
    Reply(kChoosePassword);
    Reply(kAuthOk);
    Reply(kTunnelOpen);
    EXPECT_EQ(fake.socket.written.mid(mark, HandshakeBytes().size()), HandshakeBytes());
    const auto frames = FramesAfter(mark + HandshakeBytes().size());
    ASSERT_EQ(frames.size(), 1u);
    // A connection started by the lobby sends the plain login code.
    EXPECT_EQ(frames[0].code(), net::cmd::kLogin);
    EXPECT_TRUE(client->context().pump.running());
    EXPECT_THAT(Lines(0), ElementsAre(QString::fromUtf8(kProxyConnected)));
    AnswerLogin();
    EXPECT_TRUE(table().loginAccepted);
}

// ---- Waiting for the proxy to accept the connection -----------------------------------------

struct ProxyWaitCase {
    const char* what;
    int acceptAfterMs;  // negative: never
    bool greeted;
};

class ProxyWait : public ProxyHandshake, public ::testing::WithParamInterface<ProxyWaitCase> {};

TEST_P(ProxyWait, LastsThirtySecondsAtStartUp) {
    const ProxyWaitCase& c = GetParam();
    // Start waits on the fake loop until the socket accepts or the wait runs out, so NowMs shows
    // which came first.
    fake.socket.acceptAfterMs = c.acceptAfterMs;
    ASSERT_TRUE(Start(ProxyLine()));
    // Start-up finishes and shows the table either way.
    EXPECT_TRUE(client->scene().main().visible());
    EXPECT_FALSE(fake.app.Ended());
    if (c.greeted) {
        EXPECT_EQ(fake.socket.written, kGreeting);
        EXPECT_TRUE(fake.dialogs.shown.empty());
        // Accepted within the limit, the greeting goes out at the moment of the accept.
        EXPECT_EQ(fake.loop.NowMs(), c.acceptAfterMs);
        return;
    }
    // Not accepted in time, the wait runs the full kConnectWaitMs, then shows the request failure
    // and closes the socket; nothing is written afterwards.
    EXPECT_EQ(fake.loop.NowMs(), connection::kConnectWaitMs);
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, QString::fromUtf8(kRequestFailed));
    EXPECT_EQ(fake.socket.closes, 1);
    EXPECT_FALSE(table().loginSent);
    EXPECT_FALSE(client->context().pump.running());
    fake.loop.Advance(60000);
    EXPECT_TRUE(fake.socket.written.isEmpty());
    EXPECT_FALSE(fake.socket.IsConnected());
}

// The values 29900 and 30100 lie on either side of the 30-second limit, and -1 never accepts.
INSTANTIATE_TEST_SUITE_P(Cases, ProxyWait,
                         ::testing::Values(ProxyWaitCase{"quick", 10, true},
                                           ProxyWaitCase{"just_in_time", 29900, true},
                                           ProxyWaitCase{"too_late", 30100, false},
                                           ProxyWaitCase{"never", -1, false}),
                         [](const auto& test) { return std::string(test.param.what); });

// Records where the written bytes and the dialogs stood after the reset, so that each test checks
// only what follows.
class ProxyWaitAfterReset : public ProxyHandshake {
protected:
    // Logged in through the proxy, then sent back to the lobby.
    void SeatedThenReset() {
        Handshake();
        AnswerLogin();
        fake.lobby.Send(1024);
        mark_ = fake.socket.written.size();
        dialogs_ = fake.dialogs.shown.size();
    }
    qsizetype mark_ = 0;
    std::size_t dialogs_ = 0;
};

// The wait follows what started the connection, not what the login frame has become: after a
// reconnection, the lobby's new connection still waits 30 s and then says that the proxy failed.
TEST_F(ProxyWaitAfterReset, ALobbyConnectionAfterAReconnectionWaitsAsLongAsAFirstOne) {
    SeatedThenReset();
    client->connection().login[3] = net::cmd::kReconnectLogin;  // as after a reconnection
    fake.socket.acceptAfterMs = -1;
    const auto before = fake.loop.NowMs();
    fake.lobby.Send(22);
    EXPECT_EQ(fake.loop.NowMs() - before, connection::kConnectWaitMs);
    ASSERT_EQ(fake.dialogs.shown.size(), dialogs_ + 1);
    EXPECT_EQ(fake.dialogs.shown.back().text,
              QString::fromUtf8(connection::kProxyRequestFailedText));
    EXPECT_FALSE(table().loginSent) << "the lobby can make the client leave again";
}

TEST_F(ProxyWaitAfterReset, EndsQuietlyWhenTheLobbyResetsTheTableMeanwhile) {
    SeatedThenReset();
    fake.socket.acceptAfterMs = -1;
    // A reset posted 5 s into the wait ends it early, with no dialog and no greeting, and an
    // accept after that is ignored.
    fake.loop.Post(5000, [&] { fake.lobby.Send(1024); });
    const auto before = fake.loop.NowMs();
    fake.lobby.Send(22);
    EXPECT_LT(fake.loop.NowMs() - before, 6000);
    EXPECT_EQ(fake.dialogs.shown.size(), dialogs_);
    EXPECT_EQ(fake.socket.written.size(), mark_);
    fake.socket.Accept();  // a connection that comes up afterwards is not used
    fake.loop.Advance(60000);
    EXPECT_EQ(fake.socket.written.size(), mark_);
    EXPECT_EQ(fake.dialogs.shown.size(), dialogs_);
}

TEST_F(ProxyWaitAfterReset, GivesWayToANewerCallOfTheLobby) {
    SeatedThenReset();
    fake.socket.acceptAfterMs = -1;
    // A second 22 at 5 s, whose socket accepts after 10 ms, takes the place of the first call's
    // wait.
    fake.loop.Post(5000, [&] {
        fake.socket.acceptAfterMs = 10;
        fake.lobby.Send(22);
    });
    fake.lobby.Send(22);
    // There are three connects: start-up, the first 22 and the newer 22. Only the newer one writes
    // a greeting, and the older wait ends without a dialog.
    EXPECT_EQ(fake.socket.connects, 3);
    EXPECT_EQ(fake.socket.written.mid(mark_), kGreeting) << "one greeting, from the newer call";
    EXPECT_EQ(fake.dialogs.shown.size(), dialogs_);
    fake.loop.Advance(60000);
    EXPECT_EQ(fake.dialogs.shown.size(), dialogs_);
}

TEST_F(ProxyWaitAfterReset, AReconnectionAttemptGivesUpQuietlyBeforeTheNextAttempt) {
    SeatedThenReset();
    client->connection().login[3] = net::cmd::kReconnectLogin;
    fake.socket.acceptAfterMs = -1;
    const auto before = fake.loop.NowMs();
    Call([&] { client->proxy().Connect(connection::Proxy::Start::Reconnection); });
    // A reconnection waits only kProxyRetryWaitMs, then gives up with no dialog and no bytes
    // written.
    EXPECT_EQ(fake.loop.NowMs() - before, connection::kProxyRetryWaitMs);
    EXPECT_EQ(fake.dialogs.shown.size(), dialogs_);
    EXPECT_FALSE(fake.socket.IsConnected());
    EXPECT_EQ(fake.socket.written.size(), mark_);
}

// ---- The proxy's user name and password stay out of the log ---------------------------------

QStringList* g_logLines = nullptr;  // only while the test below runs

// A message handler that keeps each message while g_logLines points at a list and drops it
// otherwise.
void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_logLines) g_logLines->append(message);
}

TEST_F(ProxyHandshake, TheFrameLogNeverShowsTheProxyLogin) {
    QStringList lines;
    g_logLines = &lines;
    // Turns on the debug level of the kestra.frames category so that frame logging reaches the
    // handler; the previous handler and the filter rules are restored once the handshake is done.
    QLoggingCategory::setFilterRules(QStringLiteral("kestra.frames.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(CaptureLog);
    ASSERT_TRUE(Start(ProxyLine("127.0.0.1", 9000, "zuser", "zpass")));
    Reply(kChoosePassword);
    Reply(kAuthOk);
    Reply(kTunnelOpen);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_logLines = nullptr;

    const QString all = lines.join('\n');
    EXPECT_TRUE(all.contains("proxy out greeting")) << all.toStdString();
    EXPECT_TRUE(all.contains("cmd 18")) << "the login frame is logged, masked";
    // Neither credential may appear, either as text or as the space-separated hex of a byte dump.
    for (const char* secret : {"zuser", "zpass", "7a 75 73 65 72", "7a 70 61 73 73"})
        EXPECT_FALSE(all.contains(QString::fromLatin1(secret))) << secret;
}

}  // namespace
}  // namespace kestra::test
