#pragma once
// The chat-log button blinks after other players' lines: a pump job that alternates its two
// pictures until the blinks are used up.

#include "table/Context.h"

namespace kestra::chat {

// Slot 3, every 8 ticks: one blink step of AnNiu(1), or its normal picture and the job's end.
void ChatBlinkJob(table::Context& ctx);

}  // namespace kestra::chat
