/*
 * Formats the server's standard-output text. HandLine builds one line from a HandReport after each
 * shown-down hand. GamesSummary reads the table's counters and seats once the requested games are
 * over.
 */
#include "Summary.h"

#include <QStringList>

#include "Table.h"

namespace kestra::server {

QString HandLine(const HandReport& report) {
    // The banker's account is named even when he is a bot; at() throws if banker lies outside the
    // four seats.
    QString line = QStringLiteral("game %1 hand %2/%3 banker=%4")
                       .arg(report.game)
                       .arg(report.hand)
                       .arg(report.handsPerGame)
                       .arg(report.seats.at(report.banker).account);
    QStringList humans;
    for (int s = 0; s < kSeats; ++s) {
        const HandReport::Seat& seat = report.seats[s];
        if (!seat.human) continue;
        const QString part = s == report.banker
                                 ? QStringLiteral("%1 banker").arg(seat.account)
                                 : QStringLiteral("%1 stake=%2").arg(seat.account).arg(seat.stake);
        // Only a gain gets an explicit plus; a loss carries its own minus and zero stays bare,
        // giving +100, -100 or 0.
        const QString sign = seat.change > 0 ? QStringLiteral("+") : QString();
        // The two-string arg fills %1 and %2 in a single pass, so a percent marker inside the
        // account text is not expanded by the later arg calls.
        humans << QStringLiteral("%1 result=%2%3 coins=%4")
                      .arg(part, sign)
                      .arg(seat.change)
                      .arg(seat.coins);
    }
    if (!humans.isEmpty()) line += QStringLiteral(": ") + humans.join(QStringLiteral("; "));
    return line;
}

QString GamesSummary(const Table& table) {
    QStringList lines;
    lines << QStringLiteral("games=%1 hands=%2 house=%3")
                 .arg(table.gamesPlayed())
                 .arg(table.handsPlayed())
                 .arg(table.houseTake());
    for (int s = 0; s < kSeats; ++s) {
        const SeatState& seat = table.seat(s);
        // Bots are listed with their coins like humans; only an unoccupied seat gets the short
        // form.
        if (seat.kind == SeatState::Kind::Empty) {
            lines << QStringLiteral("seat %1 empty").arg(s);
            continue;
        }
        lines << QStringLiteral("seat %1 %2 coins=%3")
                     .arg(s)
                     .arg(seat.profile.account)
                     .arg(seat.profile.coins);
    }
    return lines.join('\n');
}

}  // namespace kestra::server
