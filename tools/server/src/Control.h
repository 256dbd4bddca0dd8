#pragma once
// Control commands for tests and demonstrations, one per line (see tools/README.md):
// drop a connection, refuse the next reconnection, send departures, coin shortages and exit
// notices, hold or flood a player's frames, show the table or what has been played, quit.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kestra::server {

class Server;

class Control {
public:
    Control(Server& server, std::function<void()> quit);

    // Runs one command line; the answer starts with "ok" or "error".
    QString Execute(const QString& line);

private:
    using Run = QString (Control::*)(const QStringList& args);
    struct Command {
        const char* name;
        const char* usage;
        int minArgs;
        Run run;
    };
    static const std::array<Command, 13> kCommands;

    // A seat given as 0-3 or by the account sitting there.
    std::optional<int> SeatNamed(const QString& who) const;

    QString Help(const QStringList& args);
    QString Status(const QStringList& args);
    QString Summary(const QStringList& args);
    QString Drop(const QStringList& args);
    QString RefuseReconnect(const QStringList& args);
    QString Depart(const QStringList& args);
    QString Leave(const QStringList& args);
    QString Shortage(const QStringList& args);
    QString Notice(const QStringList& args);
    QString Hold(const QStringList& args);
    QString Release(const QStringList& args);
    QString Flood(const QStringList& args);
    QString Quit(const QStringList& args);

    Server& server_;
    std::function<void()> quit_;
};

}  // namespace kestra::server
