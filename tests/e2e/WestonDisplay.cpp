/*
 * Runs a headless weston compositor as a child process inside a private runtime folder, and reads
 * what it shows back through weston-debug's scene-graph dump. Missing lets a test skip when a tool
 * is absent. Start launches weston on its own socket with the debug protocol on, then waits until
 * the dump shows the shell's panel. Environment points client programs at the same folder and
 * socket, and TopLevels parses the dump into views. The destructor asks the server to stop and
 * kills it if it does not.
 */
#include "WestonDisplay.h"

#include <sys/stat.h>

#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "Harness.h"

namespace kestra::e2e {

namespace {

// The plugin is looked for under the plugin folder of the Qt this test runs on; Missing only
// checks that the file exists.
QString WaylandPlugin() {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) +
           QStringLiteral("/platforms/libqwayland-generic.so");
}

}  // namespace

WestonDisplay::~WestonDisplay() {
    // There is nothing to stop when Start never launched weston or weston has already exited.
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    // The server gets 5 seconds to end after terminate, and is killed only if it has not ended by
    // then.
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

// Joins the names of what is absent, e.g. "weston-debug, Qt's Wayland platform" when only weston
// is found.
QString WestonDisplay::Missing() {
    QStringList missing;
    for (const char* tool : {"weston", "weston-debug"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    if (!QFile::exists(WaylandPlugin())) missing << QStringLiteral("Qt's Wayland platform");
    return missing.join(QStringLiteral(", "));
}

bool WestonDisplay::Start(int width, int height) {
    // QTemporaryDir can fail to make its folder, and then there is nowhere to put the socket.
    if (!runtime_.isValid()) return false;
    // The runtime folder is made owner-only, as XDG_RUNTIME_DIR is expected to be.
    chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    // With no outer Wayland or X display in its environment, weston is reached only through its
    // own socket.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // The log lives in the temporary folder, so it is removed with it.
    server_.setStandardOutputFile(runtime_.filePath(QStringLiteral("weston.log")));
    // --debug offers the scene graph to weston-debug.
    server_.start(
        QStringLiteral("weston"),
        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket_,
         QStringLiteral("--idle-time=0"), QStringLiteral("--debug"),
         QStringLiteral("--width=%1").arg(width), QStringLiteral("--height=%1").arg(height)});
    if (!server_.waitForStarted(10000)) return false;
    // Up once its shell has drawn the panel: the graph then holds a view.
    return WaitFor(
               [&] {
                   // A weston that has exited will never draw, so returning true ends the wait,
                   // and the state check after WaitFor turns that into false.
                   if (server_.state() == QProcess::NotRunning) return true;
                   QProcess graph;
                   // Environment adds this compositor's socket, so weston-debug queries this
                   // server and no other.
                   graph.setProcessEnvironment(Environment(env));
                   graph.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
                   graph.waitForFinished(5000);
                   return graph.readAllStandardOutput().contains("panel for output");
               },
               20000) &&
           server_.state() == QProcess::Running;
}

// base is taken by value and returned changed, so the caller's copy is left as it was.
QProcessEnvironment WestonDisplay::Environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    base.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    base.remove(QStringLiteral("DISPLAY"));
    return base;
}

std::vector<WestonDisplay::View> WestonDisplay::TopLevels() const {
    QProcess graph;
    graph.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    graph.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    graph.waitForFinished(5000);
    const QStringList lines =
        QString::fromUtf8(graph.readAllStandardOutput()).split(QLatin1Char('\n'));
    // View 0 (role xdg_toplevel, PID 7611, surface ID 7, top-level window 'kst' of kestra, ...):
    //     position: (9, 49) -> (1049, 845)
    static const QRegularExpression viewLine(
        QStringLiteral(R"(role xdg_toplevel, PID (\d+), .*top-level window '(.*)' of )"));
    static const QRegularExpression position(
        QStringLiteral(R"(position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    std::vector<View> views;
    for (int i = 0; i < lines.size(); ++i) {
        const auto view = viewLine.match(lines[i]);
        if (!view.hasMatch()) continue;
        View v;
        // For the sample header above this gives pid 7611 and title "kst".
        v.pid = view.captured(1).toLongLong();
        v.title = view.captured(2);
        // A view with no position line after it is still listed, with all four coordinates left at
        // 0.
        if (i + 1 < lines.size()) {
            const auto at = position.match(lines[i + 1]);
            if (at.hasMatch()) {
                v.left = at.captured(1).toInt();
                v.top = at.captured(2).toInt();
                v.right = at.captured(3).toInt();
                v.bottom = at.captured(4).toInt();
            }
        }
        views.push_back(v);
    }
    return views;
}

}  // namespace kestra::e2e
