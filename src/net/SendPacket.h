#pragma once

#include "net/Packet.h"
#include "net/Transport.h"

namespace kestra::net {

// Queues a frame for the pump, which writes one frame per tick. A chat frame is queued only with
// its text (codec/SendChat): on its own it queues nothing. False when nothing was queued (a
// chat frame, or a ring that already holds 127 frames).
bool SendPacket(Transport& transport, const Packet& packet);
// Queues any frame as it stands; false when the ring is full.
bool QueueFrame(Transport& transport, const Packet& packet);

// Records the token of a received frame; answers to a reconnect login keep the old one.
void CaptureToken(Transport& transport, const Packet& frame);

}  // namespace kestra::net
