/*
 * Formats and logs frames and writes them to the socket. The log line is built only when debug
 * output is enabled for the kestra.frames category. It prints all 272 bytes as two-digit hex,
 * masking the credential range in outgoing login and reconnect-login frames, then appends the
 * field description.
 */
#include "net/FrameIo.h"

#include "net/FrameFields.h"

namespace kestra::net {

Q_LOGGING_CATEGORY(lcFrames, "kestra.frames", QtWarningMsg)

namespace {

// Read from the frame table at compile time. Both login frames share one layout, so one range
// (bytes 32 up to 260) serves both.
constexpr const frames::Field& kCredential = frames::ClientField("login", "credential");
constexpr std::size_t kCredentialBegin = kCredential.offset;
constexpr std::size_t kCredentialEnd = kCredential.offset + kCredential.width;

bool CarriesCredential(Direction direction, const Packet& frame) {
    return direction == Direction::Out &&
           (frame.code() == cmd::kLogin || frame.code() == cmd::kReconnectLogin);
}

}  // namespace

QString FrameLogText(Direction direction, const Packet& frame) {
    // "in " carries a trailing space so it lines up with "out".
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
    const frames::Sender sender =
        direction == Direction::In ? frames::Sender::Server : frames::Sender::Client;
    return text +
           QStringLiteral(" -- %1 %2").arg(frame.code()).arg(frames::Describe(sender, frame));
}

void LogFrame(Direction direction, const Packet& frame) {
    // Checked first, so the hex text is built only when it will be printed.
    if (lcFrames().isDebugEnabled()) qCDebug(lcFrames).noquote() << FrameLogText(direction, frame);
}

void WriteFrame(platform::TcpSocket& socket, const Packet& frame) {
    // Logged before the write, then exactly kFrameSize bytes of the frame go to the socket.
    LogFrame(Direction::Out, frame);
    socket.Write(QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize));
}

}  // namespace kestra::net
