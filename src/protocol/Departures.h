#pragma once
// Players leaving (16 with byte 15 = 1, and 21), players short of coins (16 with another code)
// and the server's exit notice (22): the positions are cleared and the game ends.

#include "codec/Incoming.h"
#include "services/Sound.h"
#include "session/TableExit.h"
#include "table/Context.h"

namespace kestra::protocol {

void OnSeatsLeaving(table::Context& ctx, session::TableExit& exit, services::Sound& sound,
                    const codec::SeatsLeaving& leaving);
void OnPlayerLeft(table::Context& ctx, const codec::PlayerLeft& left);
void OnExitNotice(table::Context& ctx, const codec::ExitNotice& notice);

// The line a departure writes as the only line of the first system message list: the name,
// the text and the time of day as hour:minute:second, unpadded.
void DepartureLine(table::Context& ctx, const QString& name, const QString& text);

}  // namespace kestra::protocol
