// The real client on a high-density screen: a private X display of 2560 x 2048 with Qt's scale
// factor 2, against the real reference server. The seated table keeps its logical layout (a
// framed window, as on a 1280 x 1024 screen) and is painted at twice the pixels with the
// artwork drawn for that resolution, tile faces turned up. The window's picture and the whole
// screen are kept with the other screenshots for people to look at.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

#include "Harness.h"
#include "SceneJson.h"
#include "ServerLog.h"
#include "ServerProcess.h"
#include "XDisplay.h"

namespace kestra::e2e {
namespace {

// Sets an environment variable for the clients this test starts, and puts it back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The tiles of the table that show their faces (sprites 410-449).
int FacesShown(const QJsonObject& scene) {
    int faces = 0;
    for (int i = 0; i < 40; ++i) {
        const QJsonObject tile = Control(scene, "MainForm", QStringLiteral("back_kst[%1]").arg(i));
        const int sprite = tile["sprite"].toInt();
        if (tile["visible"].toBool() && sprite >= 410 && sprite <= 449) ++faces;
    }
    return faces;
}

// The share of the 2 x 2 pixel blocks in `r` (device pixels) whose pixels are not all alike.
// A picture made for one device pixel per pixel and painted at ratio 2 shows each of its pixels
// as a uniform block; the felt drawn at twice the resolution has its grain in every block.
double DetailedBlocks(const QImage& image, QRect r) {
    int detailed = 0, blocks = 0;
    for (int y = r.top() & ~1; y + 1 <= r.bottom(); y += 2)
        for (int x = r.left() & ~1; x + 1 <= r.right(); x += 2) {
            const QRgb a = image.pixel(x, y);
            ++blocks;
            if (image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a ||
                image.pixel(x + 1, y + 1) != a)
                ++detailed;
        }
    return blocks ? double(detailed) / blocks : 0;
}

TEST(HiDpiE2E, TheSeatedTableIsPaintedAtTwiceThePixelsWithTheFinerArtwork) {
    if (!ServerProcess::Available()) GTEST_SKIP() << "the reference server is not built";
    XDisplay x;
    ASSERT_TRUE(x.Start(2560, 2048)) << "Xvfb did not start";
    Harness h;
    const QString accounts = h.WriteAliceAccount();
    ASSERT_FALSE(accounts.isEmpty());
    ServerProcess server;
    // The first hand starts at once, a bot banks, Alice's stake is not waited for, and the
    // table then rests on the hand's result, the hands turned face up one after another.
    const QString log = h.dir.filePath("frames.log");
    ASSERT_TRUE(server.Start({"--accounts", accounts, "--deal-key", "7", "--first-bank-seat", "1",
                              "--ready-wait", "0", "--start-delay", "0", "--stake-wait", "1000",
                              "--hand-pause", "600000", "--bot-delay", "0", "--log", log}));

    // Two device pixels per pixel: the screen counts as 1280 x 1024 for the table's layout.
    const ScopedEnvironment scale("QT_SCALE_FACTOR", "2");
    ClientProcess client;
    h.UseDisplay(x.name());
    h.StartClient(h.LaunchLine("alice", "s3cret", "kst-hidpi", server.port), client.process);
    ASSERT_TRUE(WaitFor([&] { return h.Posted(771); }, 20000)) << "the login was not accepted";
    // A scene dump at ratio 2 writes a picture of 2080 x 1592 pixels and keeps the client busy
    // for a second or more, which holds up its table when asked for again and again: watch
    // the server send the hand's result first, then give the client time to show it before
    // each look at its scene.
    ASSERT_TRUE(WaitFor([&] { return IndexOf(ServerFrames(log), "-> 3 hand-result") >= 0; }, 30000))
        << ServerFrames(log).join('\n').toStdString();
    std::optional<QJsonObject> scene;
    ASSERT_TRUE(WaitFor(
        [&] {
            WaitFor([] { return false; }, 3000);
            scene = h.DumpScene(client.process);
            // The first hand turned up is enough to look at tile faces.
            return scene && Seated(*scene) && FacesShown(*scene) >= 2;
        },
        30000))
        << "no hand was turned up";

    // The logical layout is the framed table of a 1280 x 1024 screen.
    const QJsonObject main = WindowOf(*scene, "MainForm");
    const int width = main["width"].toInt(), height = main["height"].toInt();
    EXPECT_EQ(width, 1040);
    EXPECT_EQ(height, 796);

    ASSERT_TRUE(h.SaveTablePicture("hidpi-table.png"));
    const QImage picture(QStringLiteral(KESTRA_SHOTS_DIR "/hidpi-table.png"));
    ASSERT_EQ(picture.size(), QSize(2 * width, 2 * height)) << "the window is not at ratio 2";

    // Felt of the surface below the wall, between the left seat's tiles and the pool.
    const QJsonObject surface = Control(*scene, "MainForm", "Pic1");
    const QRect felt(2 * (surface["left"].toInt() + 230), 2 * (surface["top"].toInt() + 420),
                     2 * 100, 2 * 60);
    EXPECT_GT(DetailedBlocks(picture, felt), 0.5) << "the felt was enlarged, not drawn finer";

    // The whole screen as the X server shows it.
    const QString import = QStringLiteral("/usr/bin/import");
    if (QFile::exists(import)) {
        QProcess shot;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.name());
        shot.setProcessEnvironment(env);
        // Light compression: the screen is large and the picture is for people.
        shot.start(import, {"-window", "root", "-depth", "8", "-quality", "10",
                            QStringLiteral(KESTRA_SHOTS_DIR "/hidpi-screen.png")});
        EXPECT_TRUE(shot.waitForFinished(15000) && shot.exitCode() == 0)
            << "import could not take the screen";
    }
}

}  // namespace
}  // namespace kestra::e2e
