/*
 * Each frame has its token captured and the always-available controls shown again before the
 * handler for its command code, if there is one, runs.
 */
#include "protocol/Dispatcher.h"

#include "net/SendPacket.h"

namespace kestra::protocol {

void Dispatcher::ProcessPacket(const net::Packet& frame) {
    net::CaptureToken(deps_.ctx.transport, frame);
    deps_.ctx.common.Show();
    if (Handler handler = Commands()[frame.code()]) handler(deps_, frame);
}

}  // namespace kestra::protocol
