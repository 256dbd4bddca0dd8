// The real client on a private X display with a real page: the test plays the game server and
// a small web server of its own. The login answer's http address shows in the panel at the logo
// once the page has loaded; an address that fails, or a page that leaves the web, hides the
// panel; a page that a redirection or a second address replaces while it loads is no failure;
// addresses of other schemes never start the browser engine. A picture of the screen is
// kept with the e2e screenshots.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "Harness.h"
#include "XDisplay.h"

namespace kestra::e2e {
namespace {

// The page: one colour from edge to edge, so that it can be found on the screen.
constexpr char kPageColour[] = "#ff00ff";
QByteArray Page(const char* script = "", const char* head = "", const char* body = "") {
    return QStringLiteral(
               "<!doctype html><html><head><title>panel</title>%3</head>"
               "<body style=\"margin:0;background:%1\">"
               "<div style=\"font:bold 13px sans-serif;color:#fff;padding:3px\">"
               "Kestra</div>%4<script>%2</script></body></html>")
        .arg(QLatin1String(kPageColour), QLatin1String(script), QLatin1String(head),
             QLatin1String(body))
        .toUtf8();
}

// How long the server takes to answer for /slow.html and /slow.gif.
constexpr int kSlowAnswerMs = 4000;

// A web server on loopback: the page at /panel.html; at /leave.html the same page, which
// leaves the web once loaded; at /redirect.html a redirection to an ftp address; at /meta.html
// and /script.html pages with a picture answered late that go on to /panel.html (a refresh of
// no delay, due once the page has loaded; a script, while it loads); /slow.html answered late;
// /picture.html, a page whose picture is answered late; 404 for anything else. It keeps every
// path asked for.
class PageServer {
public:
    PageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    QString Address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }

    QStringList paths;
    int connections = 0;

private:
    void Serve(QTcpSocket* socket) {
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
        paths << path;
        QByteArray head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
        QByteArray body = "not here";
        const QByteArray html = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
        if (path == QLatin1String("/meta.html")) {
            head = html;
            body = Page("", "<meta http-equiv=\"refresh\" content=\"0; url=/panel.html\">",
                        "<img src=\"/slow.gif\">");
        } else if (path == QLatin1String("/script.html")) {
            head = html;
            body = Page("location.replace('/panel.html');", "", "<img src=\"/slow.gif\">");
        } else if (path == QLatin1String("/picture.html")) {
            head = html;
            body = Page("", "", "<img src=\"/slow.gif\">");
        } else if (path == QLatin1String("/slow.html")) {
            head = html;
            body = Page();
        } else if (path == QLatin1String("/panel.html") || path == QLatin1String("/leave.html")) {
            head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
            body = path == QLatin1String("/panel.html")
                       ? Page()
                       : Page(
                             "window.addEventListener('load', function () {"
                             "  setTimeout(function () { location.href = 'about:blank'; }, 300);"
                             "});");
        } else if (path == QLatin1String("/redirect.html")) {
            head = "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1:" + QByteArray::number(port()) +
                   "/panel.html\r\n";
            body.clear();
        }
        const QByteArray answer = head + "Content-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        const auto send = [socket, answer] {
            socket->write(answer);
            socket->disconnectFromHost();
        };
        if (path.startsWith(QLatin1String("/slow.")))
            QTimer::singleShot(kSlowAnswerMs, socket, send);
        else
            send();
    }

    QTcpServer server_;
};

// A loopback port with nobody listening on it.
quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

net::Packet LoginAnswer(const QString& address) {
    net::Packet answer = net::Packet::Command(18);
    answer[11] = 10;
    answer[15] = 1;
    const QByteArray bytes = address.toLatin1().left(100);
    for (qsizetype i = 0; i < bytes.size(); ++i) answer[16 + i] = std::uint8_t(bytes[i]);
    return answer;
}

QJsonObject Control(const QJsonObject& scene, const QString& name) {
    return scene["windows"]
        .toObject()["MainForm"]
        .toObject()["controls"]
        .toObject()[name]
        .toObject();
}

QString ReadLog(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The client with its log in a file, on the display, logged in with a page address.
struct WebClient {
    explicit WebClient(Harness& h) : harness(h), log(h.dir.filePath("client.log")) {}

    // Starts the client and answers its login with the address; false when it never logged in.
    bool Start(const QString& caption, const QString& address) {
        // The client inherits this process's standard error: the log file, while it starts.
        const int saved = dup(STDERR_FILENO);
        const int file =
            open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (saved < 0 || file < 0) return false;
        dup2(file, STDERR_FILENO);
        close(file);
        harness.StartClient(harness.LaunchLine("alice", "s3cret", caption), process.process);
        dup2(saved, STDERR_FILENO);
        close(saved);
        peer = harness.AcceptClient(20000);
        if (!peer || !harness.ReadFrame(peer, 10000)) return false;
        harness.SendFrame(peer, LoginAnswer(address));
        answered.start();
        return true;
    }
    // The Scene, asked for at most once a second: each dump also paints the table window, and
    // dumps in a quick row starve the browser engine's own work.
    std::optional<QJsonObject> Scene() {
        WaitFor([] { return false; }, 1000);
        return harness.DumpScene(process.process);
    }
    bool Logged(const QString& part) const { return ReadLog(log).contains(part); }
    // Whether a library whose path contains `part` is loaded in the client.
    bool Maps(const QString& part) const {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(process.process.processId()));
        return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(part);
    }

    Harness& harness;
    QString log;
    ClientProcess process;
    QTcpSocket* peer = nullptr;
    QElapsedTimer answered;
};

// The client's table window on the display: its top left corner.
std::optional<QPoint> WindowCorner(const XDisplay& x, const QString& caption) {
    const auto found = x.XDoTool({"search", "--onlyvisible", "--name", caption});
    if (!found || found->isEmpty()) return std::nullopt;
    const auto shell = x.XDoTool({"getwindowgeometry", "--shell", found->split('\n').first()});
    if (!shell) return std::nullopt;
    static const QRegularExpression xy(QStringLiteral(R"(X=(-?\d+)\s+Y=(-?\d+))"));
    const auto m = xy.match(*shell);
    if (!m.hasMatch()) return std::nullopt;
    return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
}

bool ScreenShot(const XDisplay& x, const QString& path) {
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.name());
    import.setProcessEnvironment(env);
    import.start(QStringLiteral("/usr/bin/import"), {"-window", "root", path});
    return import.waitForFinished(30000) && import.exitCode() == 0;
}

TEST(WebPanelE2E, ThePageShowsAtTheLogoOnceLoaded) {
    XDisplay x;
    ASSERT_TRUE(x.Start(1280, 1024)) << "Xvfb did not start";
    PageServer pages;
    ASSERT_NE(pages.port(), 0);
    Harness h;
    ASSERT_NE(h.port, 0);
    h.UseDisplay(x.name());
    WebClient client(h);
    ASSERT_TRUE(client.Start("kst-web", pages.Address("/panel.html")))
        << ReadLog(client.log).toStdString();

    ASSERT_TRUE(WaitFor([&] { return pages.paths.contains(QStringLiteral("/panel.html")); }, 60000))
        << "the page was never asked for\n"
        << ReadLog(client.log).toStdString();
    std::printf("[ web panel ] page asked for %lld ms after the login answer\n",
                static_cast<long long>(client.answered.elapsed()));
    std::optional<QJsonObject> scene;
    const bool shown = WaitFor(
        [&] {
            scene = client.Scene();
            return scene && Control(*scene, "WebBrowser1")["visible"].toBool();
        },
        90000);
    ASSERT_TRUE(shown) << "the panel never showed: " << pages.paths.join(' ').toStdString() << " "
                       << pages.connections << "\n"
                       << ReadLog(client.log).toStdString();
    std::printf("[ web panel ] shown %lld ms after the login answer\n",
                static_cast<long long>(client.answered.elapsed()));
    EXPECT_TRUE(pages.paths.contains(QStringLiteral("/panel.html")));

    const QJsonObject panel = Control(*scene, "WebBrowser1");
    const QJsonObject logo = Control(*scene, "Bird");
    EXPECT_EQ(panel["left"].toDouble(), logo["left"].toDouble() + 2);
    EXPECT_EQ(panel["top"].toDouble(), logo["top"].toDouble() + 2);
    EXPECT_GT(panel["z"].toInt(), logo["z"].toInt());

    // The page itself on the screen, where the Scene puts the panel.
    // Qt makes the table's native window anew when the page view first joins it (the view needs
    // a window drawn through OpenGL), so for a moment there may be no window to find.
    std::optional<QPoint> corner;
    WaitFor([&] { return (corner = WindowCorner(x, "kst-web")).has_value(); }, 10000);
    ASSERT_TRUE(corner.has_value()) << "no window of the client";
    const QJsonObject surface = Control(*scene, "Pic1");
    const QRect place(corner->x() + qRound(surface["left"].toDouble() + panel["left"].toDouble()),
                      corner->y() + qRound(surface["top"].toDouble() + panel["top"].toDouble()),
                      qRound(panel["width"].toDouble()), qRound(panel["height"].toDouble()));
    const QString shots = QStringLiteral(KESTRA_SHOTS_DIR);
    QDir().mkpath(shots);
    const QString picture = shots + QStringLiteral("/web-panel.png");
    // The page paints a moment after it reports being loaded.
    int inside = 0, outside = 0;
    const QColor colour(QString::fromLatin1(kPageColour));
    WaitFor(
        [&] {
            WaitFor([] { return false; }, 300);
            QImage screen;
            if (!ScreenShot(x, picture) || !screen.load(picture)) return false;
            inside = outside = 0;
            for (int py = 0; py < screen.height(); ++py)
                for (int px = 0; px < screen.width(); ++px)
                    if (screen.pixelColor(px, py) == colour)
                        ++(place.contains(px, py) ? inside : outside);
            return inside >= place.width() * place.height() / 2;
        },
        20000);
    EXPECT_GE(inside, place.width() * place.height() / 2)
        << "the page is not on the screen at the panel's place, see " << picture.toStdString();
    EXPECT_EQ(outside, 0) << "the page shows outside the panel's place";

    scene = client.Scene();
    ASSERT_TRUE(scene.has_value());
    EXPECT_TRUE(Control(*scene, "WebBrowser1")["visible"].toBool()) << "and it stays";
    EXPECT_EQ(client.Logged("without its sandbox"), geteuid() == 0)
        << "the sandbox is off for root only, and the log says so";
}

// Each address ends in a failed page: the panel stays or goes hidden, and the log says why.
TEST(WebPanelE2E, APageThatFailsOrLeavesTheWebHidesThePanel) {
    XDisplay x;
    ASSERT_TRUE(x.Start(1280, 1024)) << "Xvfb did not start";
    PageServer pages;
    ASSERT_NE(pages.port(), 0);
    struct Case {
        QString address;
        const char* logged;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/panel.html").arg(ClosedPort()),
         "the page did not load"},
        {pages.Address("/missing.html"), "the page did not load"},
        {pages.Address("/redirect.html"), "web panel: "},
        {pages.Address("/leave.html"), "the page left for scheme about"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        Harness h;
        ASSERT_NE(h.port, 0);
        h.UseDisplay(x.name());
        WebClient client(h);
        ASSERT_TRUE(client.Start("kst-web-fail", c.address));
        const auto failed = [&] {
            const QString log = ReadLog(client.log);
            return log.contains(QLatin1String(c.logged)) &&
                   (log.contains(QLatin1String("did not load")) ||
                    log.contains(QLatin1String("was cancelled")) ||
                    log.contains(QLatin1String("refused")) ||
                    log.contains(QLatin1String("left for scheme")));
        };
        ASSERT_TRUE(WaitFor(failed, 90000)) << ReadLog(client.log).toStdString();
        std::printf("[ web panel ] %s: failure seen %lld ms after the login answer\n",
                    qPrintable(c.address), static_cast<long long>(client.answered.elapsed()));
        const auto scene = client.Scene();
        ASSERT_TRUE(scene.has_value());
        EXPECT_FALSE(Control(*scene, "WebBrowser1")["visible"].toBool());
        EXPECT_EQ(client.process.process.state(), QProcess::Running);
    }
}

// The first page is not the last: it goes on to another by itself (as it loads, or once
// loaded), or a second address arrives while it loads. The page that ends up loaded shows.
TEST(WebPanelE2E, APageReplacedWhileItLoadsIsNoFailedPage) {
    XDisplay x;
    ASSERT_TRUE(x.Start(1280, 1024)) << "Xvfb did not start";
    PageServer pages;
    ASSERT_NE(pages.port(), 0);
    struct Case {
        const char* first;
        const char* second;  // nullptr: the page goes on by itself
    } cases[] = {{"/meta.html", nullptr},
                 {"/script.html", nullptr},
                 {"/slow.html", "/panel.html"},
                 {"/picture.html", "/panel.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        pages.paths.clear();
        Harness h;
        ASSERT_NE(h.port, 0);
        h.UseDisplay(x.name());
        WebClient client(h);
        ASSERT_TRUE(client.Start("kst-web-next", pages.Address(QString::fromLatin1(c.first))));
        if (c.second) {
            ASSERT_TRUE(
                WaitFor([&] { return pages.paths.contains(QLatin1String(c.first)); }, 60000))
                << ReadLog(client.log).toStdString();
            h.SendFrame(client.peer, LoginAnswer(pages.Address(QString::fromLatin1(c.second))));
        }
        const bool shown = WaitFor(
            [&] {
                const auto scene = client.Scene();
                return scene && Control(*scene, "WebBrowser1")["visible"].toBool();
            },
            90000);
        std::printf("[ web panel ] %s: shown %lld ms after the login answer, pages %s\n", c.first,
                    static_cast<long long>(client.answered.elapsed()),
                    qPrintable(pages.paths.join(' ')));
        EXPECT_TRUE(shown) << "the panel never showed: " << pages.paths.join(' ').toStdString()
                           << "\n"
                           << ReadLog(client.log).toStdString();
        EXPECT_TRUE(pages.paths.contains(QStringLiteral("/panel.html")));
        EXPECT_EQ(client.process.process.state(), QProcess::Running);
    }
}

TEST(WebPanelE2E, OtherSchemesNeverStartTheBrowserEngine) {
    PageServer pages;
    ASSERT_NE(pages.port(), 0);
    const QString addresses[] = {QStringLiteral("file:///etc/passwd"),
                                 QStringLiteral("ftp://127.0.0.1:%1/panel.html").arg(pages.port())};
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        Harness h;
        ASSERT_NE(h.port, 0);
        WebClient client(h);
        ASSERT_TRUE(client.Start("kst-web-other", address));
        // The second 771 tells the lobby the login was answered.
        const auto answered = [&] {
            return std::count_if(h.lobbyMessages.begin(), h.lobbyMessages.end(),
                                 [](const auto& m) { return m.message == 771; }) >= 2;
        };
        ASSERT_TRUE(WaitFor(answered, 20000));
        WaitFor([] { return false; }, 1500);
        const auto scene = client.Scene();
        ASSERT_TRUE(scene.has_value());
        EXPECT_FALSE(Control(*scene, "WebBrowser1")["visible"].toBool());
        EXPECT_FALSE(client.Maps("kestra_webpanel.so")) << "the engine's module was opened";
        EXPECT_FALSE(client.Maps("WebEngine")) << "the engine was loaded";
        EXPECT_EQ(client.process.process.state(), QProcess::Running);
    }
    EXPECT_EQ(pages.connections, 0) << "nothing reached the web server";
}

}  // namespace
}  // namespace kestra::e2e
