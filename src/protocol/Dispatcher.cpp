#include "protocol/Dispatcher.h"

#include "net/SendPacket.h"

namespace kestra::protocol {

void Dispatcher::ProcessPacket(const net::Packet& frame) {
    net::CaptureToken(ctx_.transport, frame);
    ctx_.common.Show();
    if (Handler handler = Commands()[frame.code()]) handler(ctx_, frame);
}

}  // namespace kestra::protocol
