// The real client, offscreen, against the real reference server: it logs in, three bots sit
// down with it, and the table shows four players with their titles, coins, faces and levels.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "Harness.h"
#include "SceneJson.h"
#include "ServerProcess.h"

namespace kestra::e2e {
namespace {

QString Caption(const QJsonObject& scene, const QString& name) {
    return Control(scene, "MainForm", name)["caption"].toString();
}

bool FourSeated(const QJsonObject& scene) {
    for (int pos = 0; pos < 4; ++pos)
        if (Caption(scene, QStringLiteral("Nid[%1]").arg(pos)).isEmpty()) return false;
    return true;
}

TEST(SeatingE2E, TheClientSitsDownWithThreeBots) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    Harness h;
    const QString accounts = h.WriteAliceAccount();
    ASSERT_FALSE(accounts.isEmpty());

    // Nobody marks ready within the test (the automatic client never does, and the wait is
    // long), so the table stays as it was seated.
    ServerProcess server;
    ASSERT_TRUE(server.Start({"--accounts", accounts, "--deal-key", "7", "--ready-wait", "600000",
                              "--start-delay", "0", "--hand-pause", "0", "--bot-delay", "0",
                              "--log", h.dir.filePath("frames.log")}));

    ClientProcess client;
    h.SetScreen(1280, 1024);  // the full-size table in its frame
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-seating", server.port), client.process);
    ASSERT_TRUE(WaitFor([&] { return h.Posted(771); }, 20000)) << "the login was not accepted";

    std::optional<QJsonObject> scene;
    const bool seated = WaitFor(
        [&] {
            scene = h.DumpScene(client.process);
            return scene && FourSeated(*scene);
        },
        30000);
    ASSERT_TRUE(scene.has_value()) << "no scene dump";
    ASSERT_TRUE(seated) << QJsonDocument(*scene).toJson().toStdString();

    // Alice sits at seat 0, which the table shows at position 0, as her account file says.
    EXPECT_EQ(Caption(*scene, "Nid[0]"), QString::fromUtf8("[新手] 小李"));
    EXPECT_EQ(Caption(*scene, "Cash[0]"), QString::fromUtf8("150000金币"));
    EXPECT_EQ(Control(*scene, "MainForm", "Tou[0]")["sprite"].toInt(), 252) << "face w3";
    EXPECT_EQ(Caption(*scene, "Level[0]"), QString::fromUtf8("第三十一级")) << "1 + 150000 / 5000";
    EXPECT_FALSE(Control(*scene, "MainForm", "OK[0]")["visible"].toBool()) << "not ready yet";

    const QRegularExpression titled(QString::fromUtf8("^\\[[^\\]]+\\] \\S.*$"));
    QStringList names;
    for (int pos = 0; pos < 4; ++pos) {
        SCOPED_TRACE(pos);
        const QString nid = Caption(*scene, QStringLiteral("Nid[%1]").arg(pos));
        EXPECT_TRUE(titled.match(nid).hasMatch()) << nid.toStdString();
        names << nid;
        const QString cash = Caption(*scene, QStringLiteral("Cash[%1]").arg(pos));
        EXPECT_TRUE(cash.endsWith(QString::fromUtf8("金币"))) << cash.toStdString();
        bool number = false;
        cash.chopped(2).toLongLong(&number);
        EXPECT_TRUE(number) << cash.toStdString();
        const int face =
            Control(*scene, "MainForm", QStringLiteral("Tou[%1]").arg(pos))["sprite"].toInt();
        EXPECT_GE(face, 240);
        EXPECT_LE(face, 259);
        EXPECT_FALSE(Caption(*scene, QStringLiteral("Level[%1]").arg(pos)).isEmpty());
        // The score board and the leaderboard name the same players with the same faces.
        for (const char* board : {"Score", "Hero"}) {
            const QString window = QString::fromLatin1(board);
            const QString id =
                Control(*scene, window, QStringLiteral("ID[%1]").arg(pos))["caption"].toString();
            EXPECT_TRUE(!id.isEmpty() && nid.endsWith("] " + id)) << board;
            EXPECT_EQ(Control(*scene, window, QStringLiteral("Tou[%1]").arg(pos))["sprite"].toInt(),
                      face)
                << board;
        }
    }
    // The three others are the server's bots, each a different one with its own coins, and
    // ready from the start.
    for (int pos = 1; pos < 4; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_TRUE(names[pos].contains(QString::fromUtf8("机器人"))) << names[pos].toStdString();
        EXPECT_EQ(Caption(*scene, QStringLiteral("Cash[%1]").arg(pos)),
                  QString::fromUtf8("100000金币"));
        EXPECT_EQ(Caption(*scene, QStringLiteral("Level[%1]").arg(pos)),
                  QString::fromUtf8("第二十一级"));
        EXPECT_TRUE(
            Control(*scene, "MainForm", QStringLiteral("OK[%1]").arg(pos))["visible"].toBool());
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4);

    // The bots came ready, so the table was prepared before the last of them was shown: the
    // system messages still say only that the login went through, and the welcome.
    EXPECT_EQ(Control(*scene, "MainForm", "Sysmsg[0]")["lines"].toArray(),
              QJsonArray{QString::fromUtf8("连接服务器成功！")});
    EXPECT_FALSE(Control(*scene, "MainForm", "Sysmsg[1]")["lines"].toArray().isEmpty());

    // A picture of the seated table, for people to look at.
    EXPECT_TRUE(h.SaveTablePicture("seated.png")) << "the client wrote no picture of the table";
}

}  // namespace
}  // namespace kestra::e2e
