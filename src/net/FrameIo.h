#pragma once
// Frames on the socket, with the optional log of traffic ("kestra.frames", off by default):
// each frame in hex (the login's credential bytes masked), then its fields by name as the
// reference server's frame log prints them.

#include <QLoggingCategory>

#include "net/Packet.h"
#include "platform/TcpSocket.h"

namespace kestra::net {

Q_DECLARE_LOGGING_CATEGORY(lcFrames)

enum class Direction { In, Out };

// The text the log shows for a frame: its bytes in hex, credentials of a login or reconnect
// login read as "**", then " -- " and the code and fields by name (the credential "***").
QString FrameLogText(Direction direction, const Packet& frame);
void LogFrame(Direction direction, const Packet& frame);

// Writes one frame to the socket at once (bypassing the send queue) and logs it.
void WriteFrame(platform::TcpSocket& socket, const Packet& frame);

}  // namespace kestra::net
