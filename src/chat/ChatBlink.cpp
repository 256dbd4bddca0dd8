/*
 * Counts chatBlinkCount down by one on each run: even counts show buttons[3] and odd ones
 * buttons[2], so 8 gives eight alternating steps. At zero, buttons[2] is set and the slot stops.
 */
#include "chat/ChatBlink.h"

#include "table/PumpJobs.h"
#include "ui/SetSprite.h"

namespace kestra::chat {

void ChatBlinkJob(table::Context& ctx) {
    int& blinks = ctx.table.chatBlinkCount;
    ui::Control& chatButton = ctx.main().At("AnNiu", 1);
    if (blinks > 0) {
        const int entry = blinks % 2 == 0 ? 3 : 2;
        ui::SetSprite(chatButton, ctx.sprites.buttons[entry], ctx.platform.sprites);
        --blinks;
    } else {
        ui::SetSprite(chatButton, ctx.sprites.buttons[2], ctx.platform.sprites);
        ctx.transport.jobs.Stop(table::kChatBlinkSlot);
    }
}

}  // namespace kestra::chat
