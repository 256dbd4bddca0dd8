// The table and the lobby under a real Wayland compositor (weston, headless): the reference
// lobby starts the client, the table fills, the player is sent back to the lobby and comes
// back, and at every moment one of the two windows is on the screen. Side windows stand on
// the table.

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRect>
#include <QTime>

#include "Harness.h"
#include "ServerProcess.h"
#include "WestonDisplay.h"

namespace kestra::e2e {
namespace {

const QString kLobby = QString::fromUtf8("Morrow山庄");
const QString kTable = QStringLiteral("kst");

class WaylandTurns : public ::testing::Test {
protected:
    void SetUp() override {
        const QString missing = WestonDisplay::Missing();
        if (!missing.isEmpty()) GTEST_SKIP() << "not installed: " << missing.toStdString();
        ASSERT_TRUE(weston.Start(1280, 1024));
        const QString accounts = harness.WriteAliceAccount();
        ASSERT_FALSE(accounts.isEmpty());
        // No hand starts, so that leaving is not taken for a lost connection mid-hand.
        ASSERT_TRUE(server.Start({"--accounts", accounts, "--control-stdin", "--ready-wait", "300",
                                  "--start-delay", "600000", "--bot-delay", "50"}));
        QFile credential(harness.dir.filePath("credential"));
        ASSERT_TRUE(credential.open(QIODevice::WriteOnly));
        credential.write("s3cret\n");
        credential.close();
        dumpPath = harness.dir.filePath("wayland-scene.json");
        QProcessEnvironment env = weston.Environment(QProcessEnvironment::systemEnvironment());
        env.insert("KESTRA_SCENE_DUMP", dumpPath);
        env.insert("XDG_DATA_HOME", harness.dir.filePath("data"));
        lobby.setProcessEnvironment(env);
        lobby.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lobbyLog = harness.dir.filePath("lobby.log");
        lobby.start(KESTRA_LOBBY_BINARY,
                    {"--account", "alice", "--credential-file", credential.fileName(), "--server",
                     "127.0.0.1", "--port", QString::number(server.port), "--location", "T1",
                     "--log", lobbyLog});
        ASSERT_TRUE(lobby.waitForStarted(10000));
    }
    void TearDown() override {
        if (lobby.state() == QProcess::NotRunning) return;
        lobby.terminate();
        if (!lobby.waitForFinished(10000)) lobby.kill();
        lobby.waitForFinished(5000);
    }

    void Control(const QByteArray& command) {
        server.process.write(command + '\n');
        server.process.waitForBytesWritten(5000);
    }
    // The titles on the screen now; every look also checks that one window at least is there.
    QStringList OnScreen() {
        QStringList titles;
        for (const auto& v : weston.TopLevels()) titles << v.title;
        // Counted from the moment the lobby's window first came up.
        const bool any = titles.contains(kTable) || titles.contains(kLobby);
        appeared = appeared || any;
        if (appeared && !any) {
            ADD_FAILURE() << "no window on the screen at "
                          << QTime::currentTime().toString("hh:mm:ss.zzz").toStdString();
            ++emptyLooks;
        }
        return titles;
    }
    // Looks at the screen until `done` holds for what is on it, and keeps looking for `settleMs`
    // after that; false if it never held or stopped holding.
    bool Watch(const std::function<bool(const QStringList&)>& done, int timeoutMs,
               int settleMs = 1500) {
        if (!WaitFor([&] { return done(OnScreen()); }, timeoutMs)) return false;
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < settleMs)
            if (!done(OnScreen())) return false;
        return true;
    }
    static bool TableOnly(const QStringList& titles) {
        return titles.contains(kTable) && !titles.contains(kLobby);
    }
    static bool LobbyOnly(const QStringList& titles) {
        return titles.contains(kLobby) && !titles.contains(kTable);
    }
    QString LobbyLog() const {
        QFile file(lobbyLog);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    qint64 ClientPid() const {
        for (const auto& v : weston.TopLevels())
            if (v.title == kTable) return v.pid;
        return 0;
    }
    std::optional<QJsonObject> Dump(qint64 pid) {
        QFile::remove(dumpPath);
        if (kill(static_cast<pid_t>(pid), SIGUSR1) != 0) return std::nullopt;
        std::optional<QJsonObject> scene;
        WaitFor(
            [&] {
                QFile file(dumpPath);
                if (!file.open(QIODevice::ReadOnly)) return false;
                const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
                if (doc.isObject()) scene = doc.object();
                return scene.has_value();
            },
            10000);
        return scene;
    }

    Harness harness;
    WestonDisplay weston;
    ServerProcess server;
    QProcess lobby;
    QString dumpPath, lobbyLog;
    bool appeared = false;
    int emptyLooks = 0;
};

TEST_F(WaylandTurns, LeavingAndComingBackAlwaysKeepsAWindowOnTheScreen) {
    // Seated: the table is shown and the lobby minimised.
    ASSERT_TRUE(Watch(TableOnly, 30000)) << LobbyLog().toStdString();

    // The server drops the player outside a hand: back to the lobby, which stays shown.
    const int restoresBefore = LobbyLog().count(" 274 61728 0 restore");
    Control("drop alice");
    ASSERT_TRUE(Watch(LobbyOnly, 20000, 2000)) << LobbyLog().toStdString();
    const QString log = LobbyLog();
    EXPECT_EQ(log.count(" 274 61728 0 restore"), restoresBefore + 1);
    EXPECT_FALSE(log.mid(log.lastIndexOf(" restore")).contains(" minimise"))
        << "the lobby was minimised again after the restore";

    // The lobby sends the client back to the table: the table comes back, the lobby goes.
    ASSERT_TRUE(harness.PostToClient(kTable, 22));
    ASSERT_TRUE(Watch(TableOnly, 30000)) << LobbyLog().toStdString();
    EXPECT_EQ(emptyLooks, 0) << LobbyLog().toStdString();
}

TEST_F(WaylandTurns, SideWindowsStandOnTheTable) {
    ASSERT_TRUE(Watch(TableOnly, 30000)) << LobbyLog().toStdString();
    const qint64 pid = ClientPid();
    ASSERT_NE(pid, 0);
    // The server's exit notice opens the leaderboard and then the notice window.
    Control("notice bye");
    std::optional<QJsonObject> scene;
    const auto shown = [&](const char* name) {
        return (*scene)["windows"].toObject()[name].toObject()["visible"].toBool();
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            scene = Dump(pid);
            return scene && shown("Hero") && shown("frmOtherExit");
        },
        20000));
    // The client has one window on the screen, the table; the side windows are drawn inside it
    // where the Scene puts them.
    int clientViews = 0;
    for (const auto& v : weston.TopLevels()) clientViews += v.pid == pid;
    EXPECT_EQ(clientViews, 1);
    const QJsonObject windows = (*scene)["windows"].toObject();
    const QJsonObject table = windows["MainForm"].toObject();
    const QRect tableRect(table["left"].toInt(), table["top"].toInt(), table["width"].toInt(),
                          table["height"].toInt());
    for (const char* name : {"Hero", "frmOtherExit"}) {
        const QJsonObject w = windows[name].toObject();
        const QRect rect(w["left"].toInt(), w["top"].toInt(), w["width"].toInt(),
                         w["height"].toInt());
        EXPECT_TRUE(tableRect.contains(rect)) << name;
        // Centred on the table, as on a window system that places windows.
        EXPECT_LE(std::abs(rect.center().x() - tableRect.center().x()), 1) << name;
        EXPECT_LE(std::abs(rect.center().y() - tableRect.center().y()), 1) << name;
    }
    EXPECT_EQ(emptyLooks, 0) << LobbyLog().toStdString();
}

}  // namespace
}  // namespace kestra::e2e
