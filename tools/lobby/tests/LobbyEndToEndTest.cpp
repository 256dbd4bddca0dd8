// The lobby program in its scripted mode starts the real client (offscreen) against a small
// loopback server that accepts the login, and exchanges lobby messages with it.

#include <signal.h>

#include <gtest/gtest.h>

#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "PrivateLinkDir.h"

namespace kestra::lobby {
namespace {

// Every frame in both directions is exactly this many bytes: AcceptLogin reads until it has this
// many and answers with a frame of the same size.
constexpr int kFrameSize = 272;

// Accepts one client and answers its login frame (command 18) as accepted.
class LoginServer {
public:
    // Tries random ports and retries when listen fails; port stays 0 if all 200 attempts fail, and
    // each test checks for that before going on.
    LoginServer() {
        // The client takes ports up to 32767: stay below the system's ephemeral range.
        for (int attempt = 0; attempt < 200 && !port; ++attempt) {
            // bounded(12768) yields 0 to 12767, so the candidate lies in 20000 to 32767 and never
            // goes past the client's limit.
            const int candidate = 20000 + QRandomGenerator::global()->bounded(12768);
            if (server_.listen(QHostAddress::LocalHost, static_cast<quint16>(candidate)))
                port = candidate;
        }
    }

    // The client's login frame, once it has arrived; the answer is sent at once.
    QByteArray AcceptLogin(int timeoutMs) {
        // Either timeout returns an empty array rather than a short frame, so callers need only
        // check that size() equals kFrameSize.
        if (!QTest::qWaitFor([&] { return server_.hasPendingConnections(); }, timeoutMs)) return {};
        peer_ = server_.nextPendingConnection();
        QByteArray frame;
        const bool whole = QTest::qWaitFor(
            [&] {
                // Reads no more than is still missing, so bytes after the first frame stay in the
                // socket; qWaitFor runs the event loop between tries so that new data can arrive.
                frame += peer_->read(kFrameSize - frame.size());
                return frame.size() == kFrameSize;
            },
            timeoutMs);
        if (!whole) return {};
        // The answer is all zeros except for two bytes: command 18 at offset 3, where the login
        // carries its command, and 1 at offset 15.
        QByteArray answer(kFrameSize, '\0');
        answer[3] = 18;
        answer[15] = 1;
        peer_->write(answer);
        // flush pushes the answer out at once instead of leaving it for the event loop, before the
        // caller goes back to waiting on the lobby.
        peer_->flush();
        return frame;
    }

    // Zero means no port could be bound.
    int port = 0;

private:
    QTcpServer server_;
    // Set by AcceptLogin; nextPendingConnection makes the socket a child of server_, so server_
    // deletes it.
    QTcpSocket* peer_ = nullptr;
};

// One parsed log line from the lobby's standard output: the message number, its wParam and the
// name the log gave it.
struct MessageLine {
    std::uint32_t message;
    std::uint32_t wParam;
    QString name;
};

// Keeps only lines made of a Z timestamp, two numbers, a literal 0 and a name, so
// "2026-12-12T22:11:20.123Z 771 0 0 connected" gives {771, 0, "connected"}; "received:" lines and
// lines with a nonzero third number are dropped.
std::vector<MessageLine> MessageLines(const QString& out) {
    static const QRegularExpression kLine(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT[\\d:.]+Z (\\d+) (\\d+) 0 (\\S+)$"));
    std::vector<MessageLine> lines;
    for (const QString& line : out.split('\n')) {
        const auto match = kLine.match(line);
        if (match.hasMatch())
            lines.push_back(
                {match.captured(1).toUInt(), match.captured(2).toUInt(), match.captured(3)});
    }
    return lines;
}

// Where the first line with this message (and wParam) is, or -1.
int IndexOf(const std::vector<MessageLine>& lines, std::uint32_t message,
            std::uint32_t wParam = 0) {
    // Scans from the start, so the earliest match wins; with the default wParam of 0, a search for
    // 274 finds only lines whose wParam is 0.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].message == message && lines[i].wParam == wParam) return static_cast<int>(i);
    return -1;
}

TEST(LobbyEndToEnd, StartsTheClientAsksWhetherItIsInAHandAndTellsItToLeave) {
    test::PrivateLinkDir dir;
    LoginServer server;
    // Without a bound port the client has nothing to log in to.
    ASSERT_NE(server.port, 0);
    QFile credential(dir.File("credential"));
    ASSERT_TRUE(credential.open(QIODevice::WriteOnly));
    // The secret is passed through a file, not on the command line; the final loop checks that it
    // appears in none of the three outputs.
    credential.write("s3cret\n");
    credential.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // offscreen lets the lobby and the client create their windows without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The child gets this test's private link folder, so its client and window meet only each
    // other.
    env.insert("KESTRA_LINK_DIR", dir.link());
    env.insert("KESTRA_DIALOG_LOG", dir.File("dialogs.jsonl"));
    QProcess lobby;
    lobby.setProcessEnvironment(env);
    // The script starts the client, waits up to 20 s for 771, sends 1125, waits up to 10 s for
    // 1024, prints what arrived, sends 1024 and quits.
    lobby.start(QStringLiteral(KESTRA_LOBBY_BINARY),
                {"--account", "alice", "--credential-file", credential.fileName(), "--server",
                 "127.0.0.1", "--port", QString::number(server.port), "--location",
                 QString::fromUtf8("东厅8号桌"), "--mode", "0", "--client",
                 QStringLiteral(KESTRA_CLIENT_BINARY), "--log", dir.File("lobby.log"), "--script",
                 "start; wait 771 20; send 1125; wait 1024 10; print; send 1024; quit"});
    ASSERT_TRUE(lobby.waitForStarted(10000));

    // This must run while the lobby is alive, because the client blocks at login until the answer
    // comes; the wait pumps the event loop.
    const QByteArray login = server.AcceptLogin(20000);
    ASSERT_EQ(login.size(), kFrameSize) << "the client never sent its login";
    EXPECT_EQ(login[3], 18);
    // The account sits at offset 16 and the credential at offset 32, each ending in a NUL;
    // including the NUL means a longer value would not match.
    EXPECT_EQ(login.mid(16, 6), QByteArray("alice\0", 6));
    EXPECT_EQ(login.mid(32, 7), QByteArray("s3cret\0", 7));

    // The output is read only after the process ends, so QProcess holds all of it in its buffers
    // until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobby.state() == QProcess::NotRunning; }, 60000));
    const QString out = QString::fromUtf8(lobby.readAllStandardOutput());
    const QString notes = QString::fromUtf8(lobby.readAllStandardError());
    EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lobby.exitCode(), 0) << notes.toStdString();

    const auto lines = MessageLines(out);
    // The expected order is 22 (connecting), then 771 (connected), then 1024 (the answer).
    const int connecting = IndexOf(lines, 22);
    const int connected = IndexOf(lines, 771);
    const int answer = IndexOf(lines, 1024);
    ASSERT_GE(connecting, 0) << out.toStdString();
    ASSERT_GE(connected, 0) << out.toStdString();
    ASSERT_GE(answer, 0) << "no answer to 1125\n" << out.toStdString();
    EXPECT_LT(connecting, connected);
    EXPECT_LT(connected, answer);
    EXPECT_EQ(lines[static_cast<std::size_t>(connected)].name, "connected");
    EXPECT_EQ(lines[static_cast<std::size_t>(answer)].name, "not-in-hand");
    // No in-hand message may arrive, because the client has no hand in progress and answers with
    // 1024 instead.
    EXPECT_EQ(IndexOf(lines, 1125), -1) << "no hand is in progress";
    // 274 with wParam 61472 is the minimise command; it must appear somewhere among the received
    // lines.
    EXPECT_GE(IndexOf(lines, 274, 61472), 0) << "showing the table minimises the lobby";
    // The print step writes one "received:" line listing arrivals in order; the pattern allows
    // other names in between but requires 22, 771 and 1024 in that order.
    EXPECT_TRUE(out.contains(
        QRegularExpression("\nreceived:( \\S+)* 22( \\S+)* 771( \\S+)* 1024( \\S+)*\n")))
        << out.toStdString();

    // Each send is noted on standard error with its number, its name and the caption it was sent
    // to.
    EXPECT_TRUE(notes.contains("sent 1125 ask-in-hand to \"kst\"")) << notes.toStdString();
    EXPECT_TRUE(notes.contains("sent 1024 leave to \"kst\""));
    QFile log(dir.File("lobby.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The start line written to the log separates fields with $ and shows **** in place of the
    // credential.
    EXPECT_TRUE(logged.contains("alice$****$127.0.0.1$")) << logged.toStdString();
    for (const QString& text : {out, notes, logged}) EXPECT_FALSE(text.contains("s3cret"));
}

// Ended by a signal, the lobby ends as when it is closed: it stops its client (which frees the
// single-instance lock for the next lobby's client) and takes its window away.
TEST(LobbyEndToEnd, TheEndingSignalsStopTheClientAndRemoveTheWindow) {
    // Each signal gets a fresh folder, server and lobby, so a lock or window left over from one
    // pass cannot affect the next.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        test::PrivateLinkDir dir;
        LoginServer server;
        ASSERT_NE(server.port, 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KESTRA_LINK_DIR", dir.link());
        env.insert("KESTRA_DIALOG_LOG", dir.File("dialogs.jsonl"));
        QProcess lobby;
        lobby.setProcessEnvironment(env);
        lobby.start(QStringLiteral(KESTRA_LOBBY_BINARY),
                    {"--account", "alice", "--server", "127.0.0.1", "--port",
                     QString::number(server.port), "--client", QStringLiteral(KESTRA_CLIENT_BINARY),
                     "--script", "start; wait 771 20; sleep 600"});
        ASSERT_TRUE(lobby.waitForStarted(10000));
        ASSERT_EQ(server.AcceptLogin(20000).size(), kFrameSize) << "the client never logged in";
        QString out;
        // Output is added up across polls, because each readAllStandardOutput call drains what it
        // returns.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                out += QString::fromUtf8(lobby.readAllStandardOutput());
                return out.contains(" 771 0 0 connected");
            },
            20000));
        // The lobby's window shows up as an entry in the link folder: it must exist while the
        // lobby runs and be gone after the signal.
        const QString window = dir.link() + "/Morrow%E5%B1%B1%E5%BA%84";
        EXPECT_TRUE(QFile::exists(window));
        // tryLock(0) returns at once; its failure shows that the running client holds the
        // single-instance lock.
        QLockFile lock(dir.link() + "/kestra.lock");
        EXPECT_FALSE(lock.tryLock(0)) << "the client holds the lock";

        // kill sends the given signal directly; QProcess only offers SIGTERM and SIGKILL.
        ASSERT_EQ(kill(static_cast<pid_t>(lobby.processId()), number), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lobby.state() == QProcess::NotRunning; }, 20000));
        const QString notes = QString::fromUtf8(lobby.readAllStandardError());
        EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit);
        // NormalExit together with 128 plus the signal number shows that the lobby caught the
        // signal and exited by itself rather than being killed by it.
        EXPECT_EQ(lobby.exitCode(), 128 + number);
        EXPECT_TRUE(notes.contains("stopping the client")) << notes.toStdString();
        // The same lock object now succeeds, so a next lobby's client could take the lock.
        EXPECT_TRUE(lock.tryLock(0)) << "the client still holds the lock";
        EXPECT_FALSE(QFile::exists(window));
    }
}

}  // namespace
}  // namespace kestra::lobby
