/*
 * Puts outgoing frames on the transport's send ring and starts its pump's send slot. Chat frames
 * are refused here, and each received frame's token is stored unless the frame answers a
 * reconnect.
 */
#include "net/SendPacket.h"

#include <QLoggingCategory>

namespace kestra::net {

namespace {

Q_LOGGING_CATEGORY(lcSend, "kestra.send")

}  // namespace

bool QueueFrame(Transport& transport, const Packet& packet) {
    if (!transport.sendRing.PushFrame(packet)) {
        qCWarning(lcSend) << "send queue full; frame" << packet.code() << "dropped";
        return false;
    }
    // The frame is already in the ring, so starting the send slot only lets the pump write it.
    transport.jobs.Start(kSendSlot);
    return true;
}

bool SendPacket(Transport& transport, const Packet& packet) {
    if (packet.code() == cmd::kChat) return false;
    return QueueFrame(transport, packet);
}

void CaptureToken(Transport& transport, const Packet& frame) {
    if (frame.code() == cmd::kReconnectAnswer) return;
    transport.echoToken = frame.Token();
}

}  // namespace kestra::net
