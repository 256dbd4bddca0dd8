#pragma once
// The server's command line.

#include <QString>
#include <QStringList>
#include <optional>

#include "TableSettings.h"

namespace kestra::server {

struct ServerOptions {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString accountsPath;
    QString adAddress;
    int autoPlayThreshold = 3;
    int turnLength = 15;
    Coins startingCoins = 100000;  // for accounts that name no coins
    int loginWaitMs = 10000;       // a connection that has not logged in by then is closed
    bool dealKeyGiven = false;
    TableSettings table;
    QString logPath;  // empty: standard error
    bool controlStdin = false;
    QString controlSocket;
    int games = 0;          // games to play before the summary and the end; 0 plays on
    bool progress = false;  // one line per hand on standard output
};

// Reads the options (arguments without the program name). On a mistake returns nothing and
// says why in error; --help returns nothing with the usage text in error.
std::optional<ServerOptions> ParseOptions(const QStringList& arguments, QString* error);

}  // namespace kestra::server
