#pragma once
// Queuing a frame that may be a chat line: the chat frame (command 19) carries the pending
// line as GBK from byte 16.

#include <QString>

#include "net/Packet.h"
#include "net/Transport.h"

namespace kestra::codec {

inline constexpr int kChatMaxChars = 100;

// Queues a frame for the pump, which writes one frame per tick. A chat frame takes the pending
// chat line as GBK from byte 16, at most 100 characters, and consumes it; an empty line queues
// nothing. Returns false when nothing was queued (an empty chat line, or a full ring).
bool SendPacket(net::Transport& transport, net::Packet& packet, QString& chatText);

}  // namespace kestra::codec
