/*
 * Starts a Client on the fake platform and plays the server's side of the login. Start runs Load
 * under platform::Guard and reports whether the fake app is still running. StartAndLogIn then lets
 * 250 ms of fake time pass and expects exactly one login frame on the wire. AnswerLogin injects
 * the server's reply, and LogIn runs these steps in that order before checking that the table
 * accepted the login.
 */
#include "support/ClientFixture.h"

#include "net/FrameFields.h"

namespace kestra::test {

QString LaunchLine(const QString& account, const QString& credential, int proxyType, int mode) {
    // Chained arg calls fill the lowest remaining markers: the pair fills %1 and %2, then
    // proxyType fills %3 and mode fills %4.
    return QStringLiteral(
               "%1$%2$127.0.0.1$9000$东厅1号桌$%3$proxy.local$1080$puser$ppass$%4$Lobby$kst1$")
        .arg(account, credential)
        .arg(proxyType)
        .arg(mode);
}

ClientFixture::ClientFixture() : bundle(fake.bundle()) {
    fake.lobby.windows = {QStringLiteral("Morrow山庄"), QStringLiteral("Lobby")};
    client = std::make_unique<client::Client>(bundle, sound);
}

bool ClientFixture::Start(const QString& line) {
    platform::Guard([&] { client->Load(line); });
    return !fake.app.Ended();
}

void ClientFixture::StartAndLogIn() {
    ASSERT_TRUE(Start());
    fake.loop.Advance(250);
    ASSERT_EQ(Count(net::cmd::kLogin), 1);
}

void ClientFixture::AnswerLogin(std::uint8_t result, std::uint8_t turnLength,
                                std::uint8_t threshold) {
    net::Packet answer = net::Packet::Command(net::cmd::kLogin);
    net::frames::Put(answer, net::frames::ServerField("login-answer", "auto-play"), threshold);
    net::frames::Put(answer, net::frames::ServerField("login-answer", "turn"), turnLength);
    net::frames::Put(answer, net::frames::ServerField("login-answer", "result"), result);
    fake.socket.InjectFrame(answer);
    fake.loop.Advance(100);
}

std::vector<net::Packet> ClientFixture::Written(std::uint8_t code) const {
    std::vector<net::Packet> out;
    for (const auto& f : fake.socket.Frames())
        if (f.code() == code) out.push_back(f);
    return out;
}

void ClientFixture::LogIn() {
    StartAndLogIn();
    AnswerLogin();
    ASSERT_TRUE(client->table().loginAccepted);
}

net::Packet ServerFrame(std::uint8_t code, std::uint8_t token0, std::uint8_t token1) {
    net::Packet p = net::Packet::Command(code);
    // token0 is the high byte, so tokens 1 and 2 give 0x0102, that is 258.
    net::frames::Put(p, net::frames::kToken, static_cast<std::uint64_t>(token0 << 8 | token1));
    return p;
}

QByteArray Wire(const net::Packet& frame) {
    // The copy is always kFrameSize bytes long, whatever the frame holds.
    return QByteArray(reinterpret_cast<const char*>(frame.data()), net::kFrameSize);
}

QStringList ClientFixture::Lines(int list) {
    return client->scene().main().At("Sysmsg", list).lines();
}

}  // namespace kestra::test
