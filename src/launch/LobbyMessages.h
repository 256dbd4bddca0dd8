#pragma once
// What the table window does with the lobby's messages.

#include "connection/Link.h"
#include "session/TableExit.h"
#include "table/Context.h"

namespace kestra::launch {

// 1125: "are you in a hand?"; 771: leave unless a login or a hand is under way; 1024: leave;
// 22: connect again. Any other number is ignored.
void OnLobbyMessage(table::Context& ctx, session::TableExit& exit, connection::Link& link,
                    const platform::LobbyMessage& message);

}  // namespace kestra::launch
