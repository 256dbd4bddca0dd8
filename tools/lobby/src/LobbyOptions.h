#pragma once
// The lobby's command line.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

#include "LobbySettings.h"

namespace kestra::lobby {

struct LobbyOptions {
    LobbySettings settings;
    QString clientPath;  // empty: the client beside the lobby
    QString logPath;
    bool noStart = false;
    std::optional<QString> script;  // set: the scripted mode, without a window
};

class LobbyOptionParser {
public:
    LobbyOptionParser();

    // arguments[0] is the program name. Nothing, with the reason in error, when the line is
    // not good; --help is reported through helpRequested() instead.
    std::optional<LobbyOptions> Parse(const QStringList& arguments, QString& error);
    bool helpRequested() const { return parser_.isSet(QStringLiteral("help")); }
    QString helpText() const { return parser_.helpText(); }

private:
    QCommandLineParser parser_;
};

// The client program: the one asked for, else the build's default when it has one, else the
// one beside the lobby in the runnable tree (<lobby folder>/../kst/kestra).
QString ResolveClient(const QString& asked, const QString& buildDefault,
                      const QString& lobbyFolder);

}  // namespace kestra::lobby
