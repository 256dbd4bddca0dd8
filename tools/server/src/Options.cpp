/*
 * Turns the server's command-line arguments into a ServerOptions value, or into an error text.
 * Text and switch options are declared one by one, while every numeric option comes from one table
 * that pairs a name and help text with an inclusive range and a setter. Parsing reads the text
 * options first. It then range-checks each numeric option that was given and applies it through
 * its setter, and last it checks the required port and the ad address. The minimum-coins default
 * is derived only after every number is applied, so it sees the final pool and stake unit.
 */
#include "Options.h"

#include <QCommandLineParser>
#include <functional>
#include <limits>
#include <vector>

namespace kestra::server {

namespace {

// One numeric option: its name, its range, and where the value goes.
struct NumberOption {
    // Option name as typed after the double dash, also the key used to read the value back after
    // parsing.
    const char* name;
    const char* help;
    // Inclusive bounds: a value outside them, or one that is not a whole number, makes
    // ParseOptions fail with both bounds in the message.
    qint64 lowest;
    qint64 highest;
    // Writes an already range-checked value into its field; the ranges keep every value cast to
    // int within int.
    std::function<void(ServerOptions&, qint64)> apply;
};

// Built anew on each call; the order here is the order of registration, so of the help text, and
// the order in which the setters run.
std::vector<NumberOption> NumberOptions() {
    return {
        {"port", "Loopback port to listen on (1-32767, the range the client accepts).", 1, 32767,
         [](ServerOptions& o, qint64 v) { o.port = static_cast<int>(v); }},
        {"auto-play-threshold", "Expired turns before the client plays by itself (0 never).", 0,
         255, [](ServerOptions& o, qint64 v) { o.autoPlayThreshold = static_cast<int>(v); }},
        {"turn-length", "Turn length in seconds sent with the login answer.", 0, 255,
         [](ServerOptions& o, qint64 v) { o.turnLength = static_cast<int>(v); }},
        {"starting-coins", "Coins of an account whose line names none.", 0, 1ll << 50,
         [](ServerOptions& o, qint64 v) { o.startingCoins = v; }},
        {"deal-key", "Start value of shuffles and bot choices (default: the clock).", 0,
         std::numeric_limits<qint64>::max(),
         [](ServerOptions& o, qint64 v) {
             // The non-negative range keeps the unsigned value equal to the one given, and the
             // flag records that a key was given at all rather than left at its default.
             o.table.dealKey = static_cast<std::uint64_t>(v);
             o.dealKeyGiven = true;
         }},
        {"hands-per-game", "Hands in one game.", 1, 1000,
         [](ServerOptions& o, qint64 v) { o.table.handsPerGame = static_cast<int>(v); }},
        {"first-bank-seat", "Seat (0-3) that banks the first game; later games move on.", 0, 3,
         [](ServerOptions& o, qint64 v) { o.table.firstBankSeat = static_cast<int>(v); }},
        {"stake-unit", "Coins per stake unit.", 1, 32767,
         [](ServerOptions& o, qint64 v) { o.table.stakeUnit = v; }},
        {"pool-units", "Pool a banker puts up, in stake units.", 1, 1000000,
         [](ServerOptions& o, qint64 v) { o.table.poolUnits = v; }},
        {"minimum-coins", "Coins a seat needs to start a game.", 0, 1ll << 50,
         [](ServerOptions& o, qint64 v) { o.table.minimumCoins = v; }},
        {"bot-coins", "Coins of a new bot.", 0, 1ll << 50,
         [](ServerOptions& o, qint64 v) { o.table.botCoins = v; }},
        {"room-value", "Room value shown with the settlement.", 0, 0xFFFFFFFFll,
         [](ServerOptions& o, qint64 v) { o.table.roomValue = v; }},
        {"ready-wait", "Milliseconds a newly seated table waits for the ready marks.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.readyWaitMs = static_cast<int>(v); }},
        {"stake-wait", "Milliseconds to wait for a human's stake.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.stakeWaitMs = static_cast<int>(v); }},
        {"decision-wait", "Milliseconds to wait for a human banker's decision.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.decisionWaitMs = static_cast<int>(v); }},
        {"continue-wait", "Milliseconds to wait for a human's continue.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.continueWaitMs = static_cast<int>(v); }},
        {"hand-pause", "Milliseconds between a hand's result and the next hand.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.handPauseMs = static_cast<int>(v); }},
        {"start-delay", "Milliseconds between the last ready mark and the first hand.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.startDelayMs = static_cast<int>(v); }},
        {"bot-delay", "Milliseconds a bot takes to act.", 0, 3600000,
         [](ServerOptions& o, qint64 v) { o.table.botDelayMs = static_cast<int>(v); }},
        {"login-wait", "Milliseconds a new connection has to log in.", 1, 3600000,
         [](ServerOptions& o, qint64 v) { o.loginWaitMs = static_cast<int>(v); }},
        {"bot-chat",
         "Chance in percent that a bot says a quick line to the table in a hand (0: never, "
         "the default); at most one line per bot and two per hand.",
         0, 100, [](ServerOptions& o, qint64 v) { o.table.botChatPercent = static_cast<int>(v); }},
        {"games", "Games to settle before printing a summary and quitting (0: play on).", 0,
         1000000, [](ServerOptions& o, qint64 v) { o.games = static_cast<int>(v); }},
    };
}

}  // namespace

std::optional<ServerOptions> ParseOptions(const QStringList& arguments, QString* error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reference game server: one table, bots in the empty seats."));
    const QCommandLineOption help(QStringList{"h", "help"}, QStringLiteral("Show this help."));
    const QCommandLineOption host("host", QStringLiteral("Address to listen on."), "address",
                                  QStringLiteral("127.0.0.1"));
    const QCommandLineOption accounts("accounts", QStringLiteral("Accounts file."), "file");
    const QCommandLineOption ad("ad-address", QStringLiteral("Advertisement page address."), "url");
    const QCommandLineOption log("log", QStringLiteral("Frame log file (default: stderr)."),
                                 "file");
    const QCommandLineOption controlStdin(
        "control-stdin", QStringLiteral("Read control commands from standard input."));
    const QCommandLineOption controlSocket(
        "control-socket", QStringLiteral("Read control commands from a local socket."), "path");
    const QCommandLineOption progress(
        "progress", QStringLiteral("Print one line per hand on standard output as it is played."));
    parser.addOptions({help, host, accounts, ad, log, controlStdin, controlSocket, progress});
    // One vector serves both to register the options and to read them back, so the names used for
    // both always match.
    const std::vector<NumberOption> numbers = NumberOptions();
    for (const NumberOption& n : numbers)
        parser.addOption(QCommandLineOption(n.name, QString::fromUtf8(n.help), "n"));

    // The parser treats its first element as the program name, and the arguments arrive without
    // one, so a name is put in front.
    if (!parser.parse(QStringList{QStringLiteral("kestra-server")} + arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help is reported the same way as a mistake: no options, with the usage text handed back in
    // error.
    if (parser.isSet(help)) {
        *error = parser.helpText();
        return std::nullopt;
    }
    // The server takes no positional arguments; only the first stray one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return std::nullopt;
    }
    // Starts from the struct's defaults, so every option not given keeps its default value.
    ServerOptions options;
    options.host = parser.value(host);
    options.accountsPath = parser.value(accounts);
    options.adAddress = parser.value(ad);
    options.logPath = parser.value(log);
    options.controlStdin = parser.isSet(controlStdin);
    options.controlSocket = parser.value(controlSocket);
    options.progress = parser.isSet(progress);
    bool minimumGiven = false;
    for (const NumberOption& n : numbers) {
        if (!parser.isSet(n.name)) continue;
        bool ok = false;
        // ok is false for text that is not a whole number or does not fit in 64 bits; for example
        // --port 8x fails here, while --port 0 parses but fails the lowest bound 1.
        const qint64 value = parser.value(n.name).toLongLong(&ok);
        if (!ok || value < n.lowest || value > n.highest) {
            *error = QStringLiteral("--%1 must be a whole number from %2 to %3")
                         .arg(n.name)
                         .arg(n.lowest)
                         .arg(n.highest);
            return std::nullopt;
        }
        n.apply(options, value);
        // Records an explicit minimum so that a given value, even 0, is not replaced by the
        // derived default below.
        minimumGiven = minimumGiven || QString::fromLatin1(n.name) == "minimum-coins";
    }
    // The port's default is 0 and the smallest accepted value is 1, so 0 here can only mean the
    // option was missing.
    if (options.port == 0) {
        *error = QStringLiteral("--port is required");
        return std::nullopt;
    }
    // Measures the length in Latin-1 bytes, one per character, and rejects any embedded NUL
    // character.
    if (options.adAddress.toLatin1().size() > 99 || options.adAddress.contains(QChar(0))) {
        *error = QStringLiteral("--ad-address must fit in 99 single-byte characters");
        return std::nullopt;
    }
    // A banker must be able to put up a whole pool unless told otherwise.
    if (!minimumGiven)
        options.table.minimumCoins = options.table.poolUnits * options.table.stakeUnit;
    return options;
}

}  // namespace kestra::server
