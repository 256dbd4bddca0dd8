/*
 * Turns frames into log lines and passes each to the sink. Every line starts with a UTC time to
 * the millisecond. A frame line then shows an arrow for its direction, the peer, the frame's token
 * in brackets and the decoded fields. A note line shows "**" and then the text.
 */
#include "FrameLog.h"

#include <QDateTime>

#include "Frames.h"
#include "net/FrameFields.h"

namespace kestra::server {

QString DescribeFrame(const net::Packet& p, Direction direction) {
    // What the server reads the client wrote, and the other way round.
    const net::frames::Sender sender =
        direction == Direction::In ? net::frames::Sender::Client : net::frames::Sender::Server;
    return QStringLiteral("%1 %2").arg(p.code()).arg(net::frames::Describe(sender, p));
}

void FrameLog::Frame(Direction direction, const QString& peer, const net::Packet& p) {
    // The token comes from the frame itself, so an outgoing frame shows the token stamped on it
    // before logging.
    sink_(QStringLiteral("%1 %2 %3 [%4] %5")
              .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz")),
                   direction == Direction::In ? QStringLiteral("<-") : QStringLiteral("->"), peer)
              .arg(frames::TokenOf(p))
              .arg(DescribeFrame(p, direction)));
}

void FrameLog::Note(const QString& text) {
    sink_(QStringLiteral("%1 ** %2")
              .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz")), text));
}

}  // namespace kestra::server
