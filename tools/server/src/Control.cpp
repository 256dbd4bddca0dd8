/*
 * Parses control lines and dispatches them through the kCommands table. Execute splits a line on
 * whitespace, takes the first word as the command, checks the argument count against minArgs and
 * calls the handler through its member pointer. Each handler turns a seat word into a seat with
 * SeatNamed, forwards the request to the Server or its table, and answers with a line that starts
 * with ok or error.
 */
#include "Control.h"

#include "Server.h"
#include "Summary.h"

namespace kestra::server {

// The order here is the order help lists. minArgs is only a lower bound: extra words reach the
// handler, where notice joins them and shortage takes each one.
const std::array<Control::Command, 13> Control::kCommands = {{
    {"help", "help", 0, &Control::Help},
    {"status", "status", 0, &Control::Status},
    {"summary", "summary", 0, &Control::Summary},
    {"drop", "drop <seat|account>", 1, &Control::Drop},
    {"refuse-reconnect", "refuse-reconnect", 0, &Control::RefuseReconnect},
    {"depart", "depart <seat|account>", 1, &Control::Depart},
    {"leave", "leave <seat|account>", 1, &Control::Leave},
    {"shortage", "shortage <seat|account>...", 1, &Control::Shortage},
    {"notice", "notice <text>", 1, &Control::Notice},
    {"hold", "hold <seat|account>", 1, &Control::Hold},
    {"release", "release <seat|account>", 1, &Control::Release},
    {"flood", "flood <seat|account> <count>", 2, &Control::Flood},
    {"quit", "quit", 0, &Control::Quit},
}};

Control::Control(Server& server, std::function<void()> quit)
    : server_(server), quit_(std::move(quit)) {}

QString Control::Execute(const QString& line) {
    QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
    // A line of only whitespace ends here.
    if (words.isEmpty()) return QStringLiteral("error: empty command");
    const QString name = words.takeFirst();
    for (const Command& command : kCommands) {
        if (name != QLatin1String(command.name)) continue;
        if (words.size() < command.minArgs)
            return QStringLiteral("error: usage: ") + QLatin1String(command.usage);
        // Handlers index args only below minArgs, which this check guarantees.
        return (this->*command.run)(words);
    }
    return QStringLiteral("error: unknown command %1 (try help)").arg(name);
}

// A number outside 0-3 is refused, not tried as an account, so an account made of digits can't be
// named. Empty seats are skipped, and the first match wins.
std::optional<int> Control::SeatNamed(const QString& who) const {
    bool isNumber = false;
    const int seat = who.toInt(&isNumber);
    if (isNumber) {
        if (seat >= 0 && seat < kSeats) return seat;
        return std::nullopt;
    }
    for (int s = 0; s < kSeats; ++s) {
        const SeatState& state = server_.table().seat(s);
        if (state.kind != SeatState::Kind::Empty && state.profile.account == who) return s;
    }
    return std::nullopt;
}

QString Control::Help(const QStringList&) {
    QStringList usages;
    for (const Command& command : kCommands) usages << QLatin1String(command.usage);
    return QStringLiteral("ok commands: ") + usages.join(QStringLiteral("; "));
}

QString Control::Status(const QStringList&) {
    return QStringLiteral("ok ") + server_.table().Status();
}

// The summary printed after a run of --games, on one line, for scripts that end a run
// themselves.
QString Control::Summary(const QStringList&) {
    QString summary = GamesSummary(server_.table());
    // Turns each newline into "; ", so "a\nb" becomes "ok a; b".
    return QStringLiteral("ok ") + summary.replace('\n', QStringLiteral("; "));
}

QString Control::Drop(const QStringList& args) {
    const auto seat = SeatNamed(args[0]);
    // The same error covers an unknown seat and a Drop that returns false.
    if (!seat || !server_.Drop(*seat)) return QStringLiteral("error: nobody connected there");
    return QStringLiteral("ok dropped seat %1").arg(*seat);
}

QString Control::RefuseReconnect(const QStringList&) {
    server_.RefuseNextReconnect();
    return QStringLiteral("ok the next reconnect login will be refused");
}

QString Control::Depart(const QStringList& args) {
    const auto seat = SeatNamed(args[0]);
    if (!seat) return QStringLiteral("error: no such seat");
    server_.table().NamedDeparture(*seat);
    return QStringLiteral("ok seat %1 departed").arg(*seat);
}

QString Control::Leave(const QStringList& args) {
    const auto seat = SeatNamed(args[0]);
    if (!seat) return QStringLiteral("error: no such seat");
    server_.table().SeatLeavesGame(*seat);
    return QStringLiteral("ok seat %1 left the game").arg(*seat);
}

QString Control::Shortage(const QStringList& args) {
    frames::SeatMask seats = 0;
    for (const QString& who : args) {
        const auto seat = SeatNamed(who);
        // The first unknown seat refuses the whole command before anything is sent; a repeated
        // seat sets the same bit again.
        if (!seat) return QStringLiteral("error: no such seat: ") + who;
        seats |= frames::MaskOf(*seat);
    }
    server_.table().CoinShortage(seats);
    return QStringLiteral("ok coin shortage sent for seat mask %1").arg(seats);
}

QString Control::Notice(const QStringList& args) {
    // The words are rejoined with single spaces, so the line's original spacing is lost.
    server_.table().ExitNotice(args.join(' '));
    return QStringLiteral("ok notice sent");
}

QString Control::Hold(const QStringList& args) {
    const auto seat = SeatNamed(args[0]);
    if (!seat || !server_.Hold(*seat, true)) return QStringLiteral("error: nobody connected there");
    return QStringLiteral("ok holding frames for seat %1").arg(*seat);
}

QString Control::Release(const QStringList& args) {
    const auto seat = SeatNamed(args[0]);
    if (!seat || !server_.Hold(*seat, false))
        return QStringLiteral("error: nobody connected there");
    return QStringLiteral("ok released frames for seat %1").arg(*seat);
}

QString Control::Flood(const QStringList& args) {
    const auto seat = SeatNamed(args[0]);
    bool ok = false;
    const int count = args[1].toInt(&ok);
    // The count is checked before the seat, so a bad count is reported even for an unknown seat.
    if (!ok || count < 1 || count > 100000) return QStringLiteral("error: count must be 1-100000");
    if (!seat || !server_.Flood(*seat, count))
        return QStringLiteral("error: nobody connected there");
    return QStringLiteral("ok flooded seat %1 with %2 frames").arg(*seat).arg(count);
}

QString Control::Quit(const QStringList&) {
    // quit_ may be empty, and the answer is "ok bye" either way.
    if (quit_) quit_();
    return QStringLiteral("ok bye");
}

}  // namespace kestra::server
