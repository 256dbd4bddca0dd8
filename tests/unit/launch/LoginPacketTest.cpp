#include "launch/LoginPacket.h"
#include "net/FrameIo.h"
#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

// The login frame as it must be: command 18, the account from byte 16 and the credential
// from byte 32, one byte per character, every other byte zero.
net::Packet Expected(const QByteArray& account, const QByteArray& credential) {
    net::Packet p;
    p[3] = 18;
    for (qsizetype i = 0; i < account.size(); ++i) p[16 + i] = std::uint8_t(account[i]);
    for (qsizetype i = 0; i < credential.size(); ++i) p[32 + i] = std::uint8_t(credential[i]);
    return p;
}

struct LoginCase {
    const char* what;
    QByteArray account;
    QByteArray credential;
};

class LoginFrame : public ClientFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginFrame, IsWrittenByteForByte) {
    const LoginCase& c = GetParam();
    ASSERT_TRUE(
        Start(LaunchLine(QString::fromLatin1(c.account), QString::fromLatin1(c.credential))));
    fake.loop.Advance(200);
    // Written straight to the socket, the only frame so far.
    ASSERT_EQ(fake.socket.Frames().size(), 1u);
    EXPECT_EQ(fake.socket.Frames()[0], Expected(c.account, c.credential));
    EXPECT_EQ(fake.socket.written.size(), 272);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginFrame,
    ::testing::Values(LoginCase{"short", "alice", "s3cret"},
                      // Sixteen characters fill 16..31; 228 fill 32..259 and leave the
                      // token bytes zero.
                      LoginCase{"longest", QByteArray(16, 'A'), QByteArray(228, 'z')},
                      LoginCase{"empty_credential", "bob", ""},
                      LoginCase{"symbols", "a.b-c_d@e", "~!%^&*()+={}[]|:;'<>,.?/"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(LoginPacket, TheReconnectLoginCarriesTheTokenAsCommand28) {
    launch::LaunchFields fields;
    fields.account = "alice";
    fields.credential = "s3cret";
    const net::Packet login = launch::BuildLoginPacket(fields);
    const net::Packet again = launch::ReconnectLoginPacket(login, {0x12, 0x34});
    net::Packet expected = login;
    expected[3] = 28;
    expected[260] = 0x12;
    expected[261] = 0x34;
    EXPECT_EQ(again, expected);
}

TEST(LoginPacket, TheTrafficLogNeverShowsTheCredential) {
    launch::LaunchFields fields;
    fields.account = "alice";
    fields.credential = QString(228, 'Q');  // 'Q' is 0x51
    const net::Packet login = launch::BuildLoginPacket(fields);
    for (const net::Packet& frame : {login, launch::ReconnectLoginPacket(login, {1, 2})}) {
        const QString text = net::FrameLogText(net::Direction::Out, frame);
        EXPECT_FALSE(text.contains(" 51")) << text.toStdString();
        EXPECT_EQ(text.section(" -- ", 0, 0).count("**"), 228);  // every byte of it, in hex
        EXPECT_TRUE(text.contains("credential=*** "));           // and by name
        EXPECT_TRUE(text.contains(" 61 6c 69 63 65 "));          // the account is shown
    }
    // Frames from the server are shown as they are.
    net::Packet in = login;
    EXPECT_TRUE(net::FrameLogText(net::Direction::In, in).contains(" 51 51"));
}

}  // namespace
}  // namespace kestra::test
