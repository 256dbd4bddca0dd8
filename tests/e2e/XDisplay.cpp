/*
 * Runs Xvfb as a child process on a display number it picks itself, can start openbox on it, and
 * runs X command-line tools with DISPLAY set to that display. Start must succeed first, because
 * the other methods read name_, which it sets. The destructor stops the window manager before the
 * server.
 */
#include "XDisplay.h"

#include <QFile>
#include <QStandardPaths>

#include "Harness.h"

namespace kestra::e2e {

namespace {

// For display 91 this gives /tmp/.X11-unix/X91; Start counts that file as proof the server is
// listening.
QString SocketOf(int display) {
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
}

}  // namespace

XDisplay::~XDisplay() {
    // The window manager is an X client, so it is stopped while its server is still there.
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        // The second wait reaps the process after a kill.
        if (!windowManager_.waitForFinished(5000)) windowManager_.kill();
        windowManager_.waitForFinished(5000);
    }
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(5000);
    }
}

bool XDisplay::Start(int width, int height) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    // Xvfb takes the first free display itself and writes its number on the given descriptor
    // (its standard output) once it accepts connections: tests running side by side never
    // pick the same one.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(xvfb, {"-displayfd", "1", "-screen", "0",
                         QStringLiteral("%1x%2x24").arg(width).arg(height), "-nolisten", "tcp"});
    if (!server_.waitForStarted(5000)) return false;
    QByteArray number;
    WaitFor(
        [&] {
            // The number may arrive in pieces, e.g. "9" and then "1\n", so reads are added up
            // until a newline arrives.
            number += server_.readAllStandardOutput();
            // A server that exited ends the wait at once; the check below then fails.
            return number.contains('\n') || server_.state() == QProcess::NotRunning;
        },
        10000);
    bool ok = false;
    // trimmed drops the newline, so "91\n" gives 91 and the name ":91"; output that is not a
    // number leaves ok false.
    const int display = number.trimmed().toInt(&ok);
    if (ok && server_.state() == QProcess::Running && QFile::exists(SocketOf(display))) {
        name_ = QStringLiteral(":%1").arg(display);
        return true;
    }
    // A server that gave no usable number or has no socket is killed, so Start leaves nothing
    // running when it fails.
    server_.kill();
    server_.waitForFinished(5000);
    return false;
}

bool XDisplay::StartWindowManager() {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(openbox, {});
    if (!windowManager_.waitForStarted(5000)) return false;
    // A managing window manager names its check window on the root.
    return WaitFor(
        [&] {
            // Tool runs xprop on this display; a failed run counts as not managed yet.
            const auto check = Tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            return check && check->contains(QLatin1String("window id"));
        },
        10000);
}

std::optional<QString> XDisplay::XDoTool(const QStringList& arguments, int timeoutMs) const {
    return Tool(QStringLiteral("xdotool"), arguments, timeoutMs);
}

std::optional<QString> XDisplay::Tool(const QString& program, const QStringList& arguments,
                                      int timeoutMs) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    // A timeout, a crash or a nonzero exit all give nullopt, and the output is read only after a
    // clean run.
    if (!tool.waitForFinished(timeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace kestra::e2e
