// kestra-server: the reference game server. See tools/README.md for its rules and options.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "Accounts.h"
#include "Control.h"
#include "ControlChannels.h"
#include "FrameLog.h"
#include "Options.h"
#include "QtScheduler.h"
#include "Server.h"
#include "Summary.h"

using namespace kestra::server;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    std::optional<ServerOptions> options = ParseOptions(app.arguments().mid(1), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        // ParseOptions yields nothing for a help request as well, which exits 0; every other
        // option error exits 2.
        return app.arguments().contains("--help") || app.arguments().contains("-h") ? 0 : 2;
    }
    // Without a given key, the current time in milliseconds starts the generator, so successive
    // runs deal differently.
    if (!options->dealKeyGiven)
        options->table.dealKey = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());

    QStringList problems;
    Accounts accounts;
    // Without an accounts path, an empty Accounts is used. A failed load stops with exit code 2;
    // problems from a successful load are logged later.
    if (!options->accountsPath.isEmpty()) {
        auto loaded = Accounts::Load(options->accountsPath, options->startingCoins, &problems);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", qPrintable(problems.join('\n')));
            return 2;
        }
        accounts = std::move(*loaded);
    }

    QFile logFile;
    if (!options->logPath.isEmpty()) {
        logFile.setFileName(options->logPath);
        if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(options->logPath));
            return 2;
        }
    }
    // Each line goes to the log file, flushed at once, or to standard error when no log path was
    // given.
    FrameLog log([&logFile](const QString& line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        if (logFile.isOpen()) {
            logFile.write(bytes);
            logFile.flush();
        } else {
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
        }
    });
    for (const QString& problem : problems) log.Note(QStringLiteral("accounts: ") + problem);
    if (options->accountsPath.isEmpty())
        log.Note(QStringLiteral("no accounts file: every login is refused"));

    QtScheduler scheduler;
    // The accounts are moved into the server, which owns them from here on.
    Server server(*options, std::move(accounts), scheduler, log);
    if (!server.Listen(&error)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    // The port is printed only after Listen succeeds, and stdout is flushed so a reader sees it
    // immediately.
    std::printf("listening on %s:%u\n", qPrintable(options->host), server.port());
    std::fflush(stdout);

    // The quit is queued rather than immediate, so the event loop first handles work already
    // posted.
    const auto quit = [&app] {
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    if (options->progress) {
        // With --progress, one HandLine is printed after each hand.
        server.onHandSettled = [](const HandReport& report) {
            std::printf("%s\n", qPrintable(HandLine(report)));
            std::fflush(stdout);
        };
    }
    if (options->games > 0) {
        // The callback runs after each settled game but prints and quits only once gamesPlayed
        // reaches the requested count. The captured server and quit outlive app.exec.
        server.onGameSettled = [&server, &quit, games = options->games] {
            if (server.table().gamesPlayed() < games) return;
            std::printf("%s\n", qPrintable(GamesSummary(server.table())));
            std::fflush(stdout);
            quit();  // queued behind the sockets' own writes: the settlement goes out first
        };
    }
    Control control(server, quit);
    std::unique_ptr<StdinControl> stdinControl;
    // Both control channels are optional and share one Control, which can end the run through the
    // same queued quit.
    if (options->controlStdin) stdinControl = std::make_unique<StdinControl>(control);
    std::unique_ptr<LocalSocketControl> socketControl;
    if (!options->controlSocket.isEmpty()) {
        socketControl = std::make_unique<LocalSocketControl>(control);
        if (!socketControl->Listen(options->controlSocket, &error)) {
            std::fprintf(stderr, "cannot open the control socket: %s\n", qPrintable(error));
            return 1;
        }
    }
    // Runs the event loop until quit is called, and returns its exit code.
    return app.exec();
}
