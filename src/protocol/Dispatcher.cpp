#include "protocol/Dispatcher.h"

#include "net/SendPacket.h"

namespace kestra::protocol {

void Dispatcher::ShowCommonControls() {
    if (!common_[0]) {
        ui::Window& w = ctx_.main();
        for (int k = 0; k < kButtons; ++k) common_[k] = &w.At("AnNiu", k);
        common_[9] = &w.At("imgword1");
        common_[10] = &w.At("imgword2");
        common_[11] = &w.At("Lbchat");
    }
    for (int k = 0; k < kButtons; ++k) {
        common_[k]->SetVisible(true);
        common_[k]->BringToFront();
    }
    for (int i = kButtons; i < 12; ++i) {
        common_[i]->SetEnabled(true);
        common_[i]->BringToFront();
    }
}

void Dispatcher::ProcessPacket(const net::Packet& frame) {
    net::CaptureToken(ctx_.transport, frame);
    ShowCommonControls();
    if (Handler handler = Commands()[frame.code()]) handler(ctx_, frame);
}

}  // namespace kestra::protocol
