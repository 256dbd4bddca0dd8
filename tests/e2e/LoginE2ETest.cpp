// The real client, offscreen, started as the lobby would start it: the login frame, the lobby
// messages around it, keep-alives after the answer, the scene dump and the dialog log.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <algorithm>

#include "Harness.h"

namespace kestra::e2e {
namespace {

// Starts a client and accepts its login; returns the server's side of its connection once the
// client has told the lobby that it is connected.
QTcpSocket* SeatedClient(Harness& h, ClientProcess& client, const char* account,
                         const char* caption) {
    h.StartClient(h.LaunchLine(account, "pw", caption), client.process);
    QTcpSocket* peer = h.AcceptClient(20000);
    if (!peer || !h.ReadFrame(peer, 10000).has_value()) {
        ADD_FAILURE() << "no login from the client";
        return nullptr;
    }
    net::Packet answer = net::Packet::Command(18);
    answer[15] = 1;
    h.SendFrame(peer, answer);
    if (!WaitFor([&] { return h.Posted(771); }, 5000)) {
        ADD_FAILURE() << "no 771 to the lobby";
        return nullptr;
    }
    return peer;
}

TEST(ClientE2E, LogsInKeepsAliveAndAnswersDiagnostics) {
    Harness h;
    ASSERT_NE(h.port, 0);
    ClientProcess client;
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-e2e"), client.process);

    QTcpSocket* peer = h.AcceptClient(20000);
    ASSERT_NE(peer, nullptr) << "the client never connected";
    const auto login = h.ReadFrame(peer, 10000);
    ASSERT_TRUE(login.has_value());
    net::Packet expected = net::Packet::Command(18);
    const QByteArray account = "alice", credential = "s3cret";
    std::copy(account.begin(), account.end(), expected.bytes.begin() + 16);
    std::copy(credential.begin(), credential.end(), expected.bytes.begin() + 32);
    EXPECT_EQ(*login, expected);
    // Another process reading the process list sees the line without its credential.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(client.process.processId()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray shown = cmdline.readAll();
    EXPECT_FALSE(shown.contains("s3cret")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("alice$******$127.0.0.1$")) << shown.toStdString();
    ASSERT_TRUE(WaitFor([&] { return h.Posted(771); }, 5000));
    EXPECT_TRUE(h.Posted(22));
    EXPECT_TRUE(h.Posted(274, 61472)) << "showing the table minimises the lobby";

    net::Packet answer = net::Packet::Command(18);
    answer[11] = 10;
    answer[15] = 1;
    h.SendFrame(peer, answer);
    int keepAlives = 0;
    while (keepAlives < 2) {
        const auto frame = h.ReadFrame(peer, 8000);
        ASSERT_TRUE(frame.has_value()) << "no keep-alive within 8 s";
        EXPECT_EQ(frame->code(), 24);
        ++keepAlives;
    }

    const auto scene = h.DumpScene(client.process);
    ASSERT_TRUE(scene.has_value());
    const QJsonObject main = (*scene)["windows"].toObject()["MainForm"].toObject();
    EXPECT_EQ(main["caption"].toString(), "kst-e2e");
    EXPECT_TRUE(main["visible"].toBool());
    const QJsonObject sysmsg = main["controls"].toObject()["Sysmsg[0]"].toObject();
    EXPECT_EQ(sysmsg["lines"].toArray().first().toString(), QString::fromUtf8("连接服务器成功！"));
    EXPECT_EQ(main["controls"].toObject()["Location"].toObject()["caption"].toString(),
              QString::fromUtf8("东厅8号桌"));

    // A second copy is refused with its message, logged instead of shown.
    ClientProcess second;
    h.StartClient(h.LaunchLine("bob", "x", "kst-e2e-2"), second.process);
    ASSERT_TRUE(second.process.waitForFinished(20000));
    const auto dialogs = h.DialogLog();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back()["text"].toString(), QString::fromUtf8("Kestra已经运行！"));
    EXPECT_EQ(dialogs.back()["title"].toString(), QString::fromUtf8("警告"));
}

TEST(ClientE2E, LeavesOnTheLobbysWordAndComesBackOnItsCall) {
    Harness h;
    ASSERT_NE(h.port, 0);
    ClientProcess client;
    QTcpSocket* peer = SeatedClient(h, client, "carol", "kst-e2e-3");
    ASSERT_NE(peer, nullptr);

    // 1024: the leave frame reaches the server even though the client closes right after it.
    ASSERT_TRUE(h.PostToClient("kst-e2e-3", 1024));
    std::optional<net::Packet> leave;
    while ((leave = h.ReadFrame(peer, 10000)) && leave->code() == 24) {
    }
    ASSERT_TRUE(leave.has_value()) << "no leave frame";
    EXPECT_EQ(leave->code(), 16);
    EXPECT_EQ((*leave)[15], 0);
    ASSERT_TRUE(WaitFor([&] { return peer->state() != QAbstractSocket::ConnectedState; }, 5000));

    // 22 right after the close: a fresh connection and the same login frame.
    ASSERT_TRUE(h.PostToClient("kst-e2e-3", 22));
    QTcpSocket* again = h.AcceptClient(20000);
    ASSERT_NE(again, nullptr) << "the client did not connect again";
    const auto login = h.ReadFrame(again, 10000);
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->code(), 18);
    EXPECT_EQ((*login)[16], 'c');
    EXPECT_EQ(client.process.state(), QProcess::Running);
}

TEST(ClientE2E, EndsAsALostLobbyWhenItsLobbyGoesAwayAndFreesTheLock) {
    Harness h;
    ASSERT_NE(h.port, 0);
    ClientProcess client;
    QTcpSocket* peer = SeatedClient(h, client, "dave", "kst-e2e-4");
    ASSERT_NE(peer, nullptr);
    // Back at the lobby: nothing more comes from the lobby or the server.
    ASSERT_TRUE(h.PostToClient("kst-e2e-4", 1024));
    ASSERT_TRUE(WaitFor([&] { return peer->state() != QAbstractSocket::ConnectedState; }, 10000));
    EXPECT_FALSE(h.InstanceLockFree());

    h.CloseLobby();
    ASSERT_TRUE(client.process.waitForFinished(20000)) << "the client outlived its lobby";
    EXPECT_EQ(client.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.process.exitCode(), 1) << "the exit code of a lost lobby";
    EXPECT_TRUE(h.InstanceLockFree()) << "a new lobby's client can start";
}

}  // namespace
}  // namespace kestra::e2e
