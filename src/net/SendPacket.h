#pragma once

#include <QString>

#include "net/Packet.h"
#include "net/Transport.h"

namespace kestra::net {

inline constexpr int kChatMaxChars = 100;

// Queues a frame for the pump, which writes one frame per tick. A chat frame (command 19)
// takes the pending chat line as GBK from byte 16, at most 100 characters, and consumes it;
// an empty line queues nothing. Returns false when nothing was queued (an empty chat line,
// or a ring that already holds 127 frames).
bool SendPacket(Transport& transport, Packet& packet, QString& chatText);
bool SendPacket(Transport& transport, Packet packet);

// Records the token of a received frame; answers to a reconnect login keep the old one.
void CaptureToken(Transport& transport, const Packet& frame);

}  // namespace kestra::net
