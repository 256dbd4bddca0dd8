#include "net/FrameIo.h"

namespace kestra::net {

Q_LOGGING_CATEGORY(lcFrames, "kestra.frames", QtWarningMsg)

namespace {

constexpr std::size_t kCredentialBegin = 32;
constexpr std::size_t kCredentialEnd = kTokenOffset;

bool CarriesCredential(Direction direction, const Packet& frame) {
    return direction == Direction::Out &&
           (frame.code() == cmd::kLogin || frame.code() == cmd::kReconnectLogin);
}

}  // namespace

QString FrameLogText(Direction direction, const Packet& frame) {
    QString text = direction == Direction::In ? QStringLiteral("in ") : QStringLiteral("out");
    text += QStringLiteral(" cmd %1:").arg(frame.code());
    const bool mask = CarriesCredential(direction, frame);
    for (std::size_t i = 0; i < kFrameSize; ++i) {
        text += ' ';
        if (mask && i >= kCredentialBegin && i < kCredentialEnd)
            text += QStringLiteral("**");
        else
            text += QStringLiteral("%1").arg(frame.bytes[i], 2, 16, QLatin1Char('0'));
    }
    return text;
}

void LogFrame(Direction direction, const Packet& frame) {
    if (lcFrames().isDebugEnabled()) qCDebug(lcFrames).noquote() << FrameLogText(direction, frame);
}

void WriteFrame(platform::TcpSocket& socket, const Packet& frame) {
    LogFrame(Direction::Out, frame);
    socket.Write(QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
}

}  // namespace kestra::net
