/*
 * Turns the lobby's command line into LobbyOptions. The constructor registers every row of
 * kOptions with QCommandLineParser, which also builds --help from them in that order. Parse then
 * sets the default title and caption, copies text options and whole-number options into
 * LobbySettings through the two member-pointer tables, and takes each secret from its option or
 * its file. It rejects the line if any setting would break the launch line. ResolveClient picks
 * the client program separately, from the path Parse leaves in clientPath.
 */
#include "LobbyOptions.h"

#include <QDir>
#include <QFile>

#include "launch/Startup.h"

namespace kestra::lobby {

namespace {

// The options in the order of the launch fields, as --help lists them.
struct OptionRow {
    const char* name;
    // A null value name registers the option as a switch with no value.
    const char* valueName;  // null for a switch
    const char* help;
};

// Parse and the field tables look options up by these same names.
constexpr OptionRow kOptions[] = {
    {"title", "text", "The lobby window's title (field 12; default Morrow山庄)."},
    {"account", "text", "Player account (field 1)."},
    {"credential", "text", "Login credential (field 2)."},
    {"credential-file", "file", "Read the credential from the first line of this file."},
    {"server", "host", "Game server host (field 3)."},
    {"port", "n", "Game server port (field 4)."},
    {"location", "text", "Table location the client shows (field 5)."},
    {"proxy-type", "n", "0 direct, 5 SOCKS5 proxy (field 6)."},
    {"proxy-host", "host", "Proxy host (field 7)."},
    {"proxy-port", "n", "Proxy port (field 8)."},
    {"proxy-user", "text", "Proxy user name (field 9)."},
    {"proxy-password", "text", "Proxy password (field 10)."},
    {"proxy-password-file", "file", "Read the proxy password from the first line of this file."},
    {"mode", "n", "1 automatic mode, 0 normal mode (field 11)."},
    {"caption", "text", "The client's caption in automatic mode (field 13; default kst)."},
    {"client", "path", "The client program (default: ../kst/kestra beside the lobby)."},
    {"log", "file", "Also append the log to this file."},
    {"no-start", nullptr, "Do not start the client when the window opens."},
    {"script", "steps", "Run these steps without a window, then exit (see README)."},
};

// The pointer to member lets one loop assign every text setting as s.*f.field.
struct TextField {
    const char* option;
    QString LobbySettings::*field;
};

struct NumberField {
    const char* option;
    int LobbySettings::*field;
};

// The secrets are not listed here because they go through Secret, and client, log, no-start and
// script fill LobbyOptions rather than the settings.
constexpr TextField kTextFields[] = {
    {"title", &LobbySettings::title},          {"account", &LobbySettings::account},
    {"server", &LobbySettings::server},        {"location", &LobbySettings::location},
    {"proxy-host", &LobbySettings::proxyHost}, {"proxy-user", &LobbySettings::proxyUser},
    {"caption", &LobbySettings::caption},
};

constexpr NumberField kNumberFields[] = {
    {"port", &LobbySettings::port},
    {"proxy-type", &LobbySettings::proxyType},
    {"proxy-port", &LobbySettings::proxyPort},
    {"mode", &LobbySettings::mode},
};

// A secret from its option or from the first line of its file option, never both.
std::optional<QString> Secret(const QCommandLineParser& parser, const QString& option,
                              const QString& fileOption, QString& error) {
    // Giving both the option and its file is an error, not a choice of one.
    if (parser.isSet(option) && parser.isSet(fileOption)) {
        error = QStringLiteral("give --%1 or --%2, not both").arg(option, fileOption);
        return std::nullopt;
    }
    // Without the file option the plain option's value is used, an empty string when neither is
    // given.
    if (!parser.isSet(fileOption)) return parser.value(option);
    QFile file(parser.value(fileOption));
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read --%1 %2: %3")
                    .arg(fileOption, file.fileName(), file.errorString());
        return std::nullopt;
    }
    // Only the first line is read, with every trailing newline and carriage return removed, so
    // "abc\r\n" gives "abc"; an empty file gives an empty secret.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace

QString ResolveClient(const QString& asked, const QString& buildDefault,
                      const QString& lobbyFolder) {
    if (!asked.isEmpty()) return asked;
    if (!buildDefault.isEmpty()) return buildDefault;
    // cleanPath folds the "..", so a lobby folder /opt/k/lobby gives /opt/k/kst/kestra.
    return QDir::cleanPath(lobbyFolder + QStringLiteral("/../kst/kestra"));
}

LobbyOptionParser::LobbyOptionParser() {
    parser_.setApplicationDescription(
        QStringLiteral("Reference lobby: starts the Kestra client and exchanges lobby messages "
                       "with it."));
    parser_.addHelpOption();
    for (const OptionRow& o : kOptions)
        parser_.addOption({QString::fromLatin1(o.name), QString::fromUtf8(o.help),
                           o.valueName ? QString::fromLatin1(o.valueName) : QString()});
}

std::optional<LobbyOptions> LobbyOptionParser::Parse(const QStringList& arguments, QString& error) {
    // Unknown options and options missing their value fail here, with the parser's own message.
    if (!parser_.parse(arguments)) {
        error = parser_.errorText();
        return std::nullopt;
    }
    // Only the first stray argument is named in the error.
    if (!parser_.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument \"%1\"").arg(parser_.positionalArguments()[0]);
        return std::nullopt;
    }
    LobbyOptions options;
    LobbySettings& s = options.settings;
    // The defaults go in before the table loop so that a given --title or --caption replaces them.
    s.title = QString::fromUtf8(launch::kDefaultLobbyTitle);
    s.caption = QString::fromLatin1(launch::kDefaultCaption);
    for (const TextField& f : kTextFields) {
        const QString name = QString::fromLatin1(f.option);
        if (parser_.isSet(name)) s.*f.field = parser_.value(name);
    }
    for (const NumberField& f : kNumberFields) {
        const QString name = QString::fromLatin1(f.option);
        if (!parser_.isSet(name)) continue;
        bool ok = false;
        // A value such as "12x" or an empty one fails toInt and rejects the whole line.
        s.*f.field = parser_.value(name).toInt(&ok);
        if (!ok) {
            error = QStringLiteral("--%1 needs a whole number, not \"%2\"")
                        .arg(name, parser_.value(name));
            return std::nullopt;
        }
    }
    // The mode is checked only after every number has been read.
    if (s.mode != 0 && s.mode != 1) {
        error = QStringLiteral("--mode is 0 (normal) or 1 (automatic)");
        return std::nullopt;
    }
    // The credential is read before the proxy password, so when both conflict only the
    // credential's error is reported.
    const auto credential =
        Secret(parser_, QStringLiteral("credential"), QStringLiteral("credential-file"), error);
    if (!credential) return std::nullopt;
    s.credential = *credential;
    const auto proxyPassword = Secret(parser_, QStringLiteral("proxy-password"),
                                      QStringLiteral("proxy-password-file"), error);
    if (!proxyPassword) return std::nullopt;
    s.proxyPassword = *proxyPassword;
    // The check runs after the secrets are in place, so a "$" in a secret also rejects the line.
    if (!LaunchLine(s)) {
        error = QStringLiteral("a setting contains \"$\", which ends a launch field");
        return std::nullopt;
    }

    // Both paths are empty when not given; an empty client path leaves the choice to
    // ResolveClient.
    options.clientPath = parser_.value(QStringLiteral("client"));
    options.logPath = parser_.value(QStringLiteral("log"));
    options.noStart = parser_.isSet(QStringLiteral("no-start"));
    // script stays unset unless given, so even an empty --script value selects the scripted mode.
    if (parser_.isSet(QStringLiteral("script")))
        options.script = parser_.value(QStringLiteral("script"));
    return options;
}

}  // namespace kestra::lobby
