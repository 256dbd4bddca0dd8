#include "Summary.h"

#include <QStringList>

#include "Table.h"

namespace kestra::server {

QString GamesSummary(const Table& table) {
    QStringList lines;
    lines << QStringLiteral("games=%1 hands=%2 house=%3")
                 .arg(table.gamesPlayed())
                 .arg(table.handsPlayed())
                 .arg(table.houseTake());
    for (int s = 0; s < kSeats; ++s) {
        const SeatState& seat = table.seat(s);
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
