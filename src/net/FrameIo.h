#pragma once
// Frames on the socket, with the optional hex log of traffic ("kestra.frames", off by
// default; the login's credential bytes are masked).

#include <QLoggingCategory>

#include "net/Packet.h"
#include "platform/TcpSocket.h"

namespace kestra::net {

Q_DECLARE_LOGGING_CATEGORY(lcFrames)

enum class Direction { In, Out };

// The hex text the log shows for a frame; credentials of a login or reconnect login read as
// "**".
QString FrameLogText(Direction direction, const Packet& frame);
void LogFrame(Direction direction, const Packet& frame);

// Writes one frame to the socket at once (bypassing the send queue) and logs it.
void WriteFrame(platform::TcpSocket& socket, const Packet& frame);

}  // namespace kestra::net
