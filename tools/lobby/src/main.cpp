// The reference lobby: a window titled as the lobby that starts the client and exchanges
// lobby messages with it, or the same without a window, driven by a script.
//
// Exit codes: 0 done, 1 a script step failed, 2 bad options or script, or no lobby window;
// 128 + its number when a signal ended it (the client it started is stopped all the same).

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "EndSignals.h"
#include "LobbyOptions.h"
#include "LobbySession.h"
#include "LobbyWindow.h"
#include "MessageLog.h"
#include "ScriptRunner.h"

using namespace kestra::lobby;

namespace {

constexpr int kBadUsage = 2;

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Fail(const QString& text) {
    std::fprintf(stderr, "kestra-lobby: %s\n", text.toLocal8Bit().constData());
    return kBadUsage;
}

// The log on our output and error streams, and in the log file when one was asked for.
struct Streams {
    QFile out;
    QFile notes;
    std::unique_ptr<MessageLog> log;

    bool Open(const QString& logPath, QString& error) {
        out.open(stdout, QIODevice::WriteOnly);
        notes.open(stderr, QIODevice::WriteOnly);
        log = std::make_unique<MessageLog>(&out, &notes);
        return logPath.isEmpty() || log->OpenFile(logPath, error);
    }
};

int RunScript(LobbySession& session, MessageLog& log, std::vector<Step> steps) {
    ScriptRunner runner(session, log, std::move(steps));
    QObject::connect(&runner, &ScriptRunner::finished, QCoreApplication::instance(),
                     &QCoreApplication::exit, Qt::QueuedConnection);
    QTimer::singleShot(0, &runner, &ScriptRunner::Run);
    return QCoreApplication::exec();
}

int RunWindow(LobbySession& session, MessageLog& log, bool startClient) {
    LobbyWindow window(session, log);  // first, so that its log shows every line
    if (!session.Bind()) return kBadUsage;
    window.show();
    if (startClient) QTimer::singleShot(0, &session, [&session] { session.StartClient(); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    LobbyOptionParser parser;
    QString error;
    const auto options = parser.Parse(Arguments(argc, argv), error);
    if (parser.helpRequested()) {
        QCoreApplication app(argc, argv);
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options) return Fail(error);
    ParsedScript script;
    if (options->script) {
        script = ParseScript(*options->script);
        if (!script.ok()) return Fail(QStringLiteral("--script: %1").arg(script.error));
    }

    // The scripted mode needs no display at all.
    const std::unique_ptr<QCoreApplication> app =
        options->script ? std::make_unique<QCoreApplication>(argc, argv)
                        : std::make_unique<QApplication>(argc, argv);
    Streams streams;
    if (!streams.Open(options->logPath, error))
        return Fail(QStringLiteral("--log %1: %2").arg(options->logPath, error));
    const QString client = ResolveClient(options->clientPath, QStringLiteral(KESTRA_LOBBY_CLIENT),
                                         QCoreApplication::applicationDirPath());
    LobbySession session(options->settings, client, *streams.log);
    const EndSignals endSignals;  // the session ends as on a close, stopping its client
    if (!options->script) return RunWindow(session, *streams.log, !options->noStart);
    if (!session.Bind()) return kBadUsage;
    return RunScript(session, *streams.log, std::move(script.steps));
}
