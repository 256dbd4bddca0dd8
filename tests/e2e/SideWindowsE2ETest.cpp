// Side windows on X11 under a window manager (openbox): the leaderboard is a transient of the
// table window, stays above the table when the player clicks the table, and the Scene dump says
// where it really stands, also once the history button has hidden it and shown it again.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QPoint>
#include <QRegularExpression>

#include "Harness.h"
#include "SceneJson.h"
#include "ServerProcess.h"
#include "XDisplay.h"

namespace kestra::e2e {
namespace {

class SideWindowsX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
        ASSERT_TRUE(x.Start(1280, 1024)) << "Xvfb did not start";
        if (!x.StartWindowManager()) GTEST_SKIP() << "openbox is not installed";
        const QString accounts = h.WriteAliceAccount();
        ASSERT_FALSE(accounts.isEmpty());
        ASSERT_TRUE(server.Start({"--accounts", accounts, "--control-stdin", "--ready-wait",
                                  "600000", "--start-delay", "0", "--bot-delay", "0"}));
        h.UseDisplay(x.name());
        h.StartClient(h.LaunchLine("alice", "s3cret", "kst-side", server.port), client.process);
        ASSERT_TRUE(WaitFor([&] { return h.Posted(771); }, 20000)) << "no login";
        ASSERT_TRUE(WaitFor(
            [&] {
                scene = h.DumpScene(client.process);
                return scene && Seated(*scene);
            },
            30000))
            << "the table did not fill";
        const auto table = x.XDoTool({"search", "--sync", "--onlyvisible", "--name", "^kst-side$"});
        ASSERT_TRUE(table && !table->isEmpty());
        tableId = table->split('\n').constFirst().toULongLong();
        ASSERT_TRUE(x.XDoTool({"windowactivate", "--sync", QString::number(tableId)}));
    }

    bool BoardShown(bool shown) {
        return WaitFor(
            [&] {
                scene = h.DumpScene(client.process);
                return scene && WindowOf(*scene, "Hero")["visible"].toBool() == shown;
            },
            10000);
    }
    unsigned long long BoardId() {
        const auto id = x.XDoTool({"search", "--sync", "--onlyvisible", "--name", "英雄榜"});
        return id && !id->isEmpty() ? id->split('\n').constFirst().toULongLong() : 0;
    }
    // The X windows of the screen, bottom first, as the window manager stacks them.
    std::vector<unsigned long long> Stacking() {
        std::vector<unsigned long long> ids;
        const auto list = x.Tool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        if (!list) return ids;
        static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = hex.globalMatch(*list); it.hasNext();)
            ids.push_back(it.next().captured().mid(2).toULongLong(nullptr, 16));
        return ids;
    }
    QPoint PositionOf(unsigned long long id) {
        const auto geometry = x.XDoTool({"getwindowgeometry", QString::number(id)});
        static const QRegularExpression at(QStringLiteral(R"(Position: (-?\d+),(-?\d+))"));
        const auto m = at.match(geometry.value_or(QString()));
        return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-1, -1);
    }
    // A real click (through the X server's input) at the middle of a control of the table's
    // surface (at this screen size the table is drawn unscaled).
    bool ClickTable(const QString& control) {
        scene = h.DumpScene(client.process);
        if (!scene) return false;
        const QJsonObject surface = Control(*scene, "MainForm", "Pic1");
        const QJsonObject c = Control(*scene, "MainForm", control);
        const QPoint at =
            PositionOf(tableId) +
            QPoint(surface["left"].toInt() + c["left"].toInt() + c["width"].toInt() / 2,
                   surface["top"].toInt() + c["top"].toInt() + c["height"].toInt() / 2);
        // No --sync: a pointer already there never moves, and xdotool would wait for it.
        return x
            .XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"})
            .has_value();
    }
    void ExpectDumpedWhereItStands(unsigned long long board) {
        scene = h.DumpScene(client.process);
        ASSERT_TRUE(scene.has_value());
        const QJsonObject hero = WindowOf(*scene, "Hero");
        EXPECT_EQ(QPoint(hero["left"].toInt(), hero["top"].toInt()), PositionOf(board));
    }

    XDisplay x;
    Harness h;
    ServerProcess server;
    ClientProcess client;
    std::optional<QJsonObject> scene;
    unsigned long long tableId = 0;
};

TEST_F(SideWindowsX11, TheLeaderboardStaysAboveTheTable) {
    // The server's exit notice opens the leaderboard.
    server.process.write("notice bye\n");
    ASSERT_TRUE(BoardShown(true));
    const unsigned long long board = BoardId();
    ASSERT_NE(board, 0u);
    // It belongs to the table window itself.
    const auto transient = x.Tool("xprop", {"-id", QString::number(board), "WM_TRANSIENT_FOR"});
    ASSERT_TRUE(transient.has_value());
    EXPECT_TRUE(transient->endsWith(QStringLiteral("0x") + QString::number(tableId, 16)))
        << transient->toStdString();

    // The table is brought forward, as a click on it does: the board stays above it.
    ASSERT_TRUE(x.XDoTool({"windowactivate", "--sync", QString::number(tableId)}));
    WaitFor([] { return false; }, 500);  // the window manager restacks
    const auto stack = Stacking();
    const auto tableAt = std::find(stack.begin(), stack.end(), tableId);
    const auto boardAt = std::find(stack.begin(), stack.end(), board);
    ASSERT_NE(tableAt, stack.end());
    ASSERT_NE(boardAt, stack.end());
    EXPECT_GT(boardAt, tableAt) << "the board fell behind the table";
    ExpectDumpedWhereItStands(board);

    // The history button hides the board and shows it again: it is dumped where it stands.
    ASSERT_TRUE(ClickTable("AnNiu[6]"));
    ASSERT_TRUE(BoardShown(false)) << "a click on the history button left the board up";
    ASSERT_TRUE(ClickTable("AnNiu[6]"));
    ASSERT_TRUE(BoardShown(true)) << "a second click did not bring the board back";
    const unsigned long long again = BoardId();
    ASSERT_NE(again, 0u);
    ExpectDumpedWhereItStands(again);
}

}  // namespace
}  // namespace kestra::e2e
