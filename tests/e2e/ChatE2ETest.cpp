// The real client on a private X display, against the real reference server: a line typed with
// real key events goes out, the server relays it to the table, and the client shows it as its
// own line in the ticker and in the history.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "Harness.h"
#include "SceneJson.h"
#include "ServerProcess.h"
#include "XDisplay.h"

namespace kestra::e2e {
namespace {

bool ListHas(const QJsonObject& scene, const QString& window, const QString& list,
             const QString& line) {
    for (const QJsonValue& v : Control(scene, window, list)["lines"].toArray())
        if (v.toString() == line) return true;
    return false;
}

TEST(ChatE2E, ALineTypedAtTheTableComesBackAsTheTablesLine) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    XDisplay x;
    ASSERT_TRUE(x.Start(1280, 1024)) << "Xvfb did not start";
    Harness h;
    const QString accounts = h.WriteAliceAccount();
    ASSERT_FALSE(accounts.isEmpty());
    ServerProcess server;
    ASSERT_TRUE(server.Start({"--accounts", accounts, "--deal-key", "7", "--ready-wait", "600000",
                              "--start-delay", "0", "--hand-pause", "0", "--bot-delay", "0",
                              "--log", h.dir.filePath("frames.log")}));

    ClientProcess client;
    h.UseDisplay(x.name());
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-chat", server.port), client.process);
    ASSERT_TRUE(WaitFor([&] { return h.Posted(771); }, 20000)) << "the login was not accepted";
    std::optional<QJsonObject> scene;
    ASSERT_TRUE(WaitFor(
        [&] {
            scene = h.DumpScene(client.process);
            return scene && Seated(*scene);
        },
        30000))
        << "the table did not fill";

    // The table window takes the keyboard; activating it gives the chat box the focus.
    const std::optional<QString> windows = x.XDoTool({"search", "--sync", "--onlyvisible", "--pid",
                                                      QString::number(client.process.processId())});
    ASSERT_TRUE(windows && !windows->isEmpty()) << "no window of the client";
    const QString window = windows->split('\n').constFirst();
    ASSERT_TRUE(x.XDoTool({"windowfocus", "--sync", window}));
    WaitFor([] { return false; }, 500);  // the client answers the focus
    // A lowercase p types a p; it is not F1, the hot key, though both are 112.
    ASSERT_TRUE(x.XDoTool({"type", "--delay", "30", "hello table, pass"}));
    ASSERT_TRUE(x.XDoTool({"key", "Return"}));

    const QString shown = QString::fromUtf8("你说道： hello table, pass");
    const bool relayed = WaitFor(
        [&] {
            scene = h.DumpScene(client.process);
            return scene && (ListHas(*scene, "MainForm", "Sysmsg[0]", shown) ||
                             ListHas(*scene, "MainForm", "Sysmsg[1]", shown));
        },
        20000);
    ASSERT_TRUE(scene.has_value());
    ASSERT_TRUE(relayed) << QJsonDocument(*scene).toJson().toStdString();
    EXPECT_TRUE(ListHas(*scene, "Talk", "Text1", shown));
    EXPECT_EQ(Control(*scene, "MainForm", "Chat")["caption"].toString(), "")
        << "the box is cleared once the line is sent";
    h.SaveTablePicture("chat.png");
}

}  // namespace
}  // namespace kestra::e2e
