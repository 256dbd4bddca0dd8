#pragma once
// A chat line the server relays (command 19): its voice phrase, the history, the ticker and the
// history button's blink.

#include <QStringList>

#include "codec/Incoming.h"
#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::chat {

void ReceiveChat(table::Context& ctx, services::Sound& sound, const QStringList& operatorWords,
                 const codec::ChatMessage& message);

// The two-line ticker Sysmsg(0) and Sysmsg(1) under the table: the newest line below, the one
// before it above.
void AddToTicker(ui::Window& main, const QString& line);

}  // namespace kestra::chat
