#pragma once
// Leaving the table and handing the player back to the lobby.

#include <QString>

#include "client/Context.h"

namespace kestra::launch {

// Writes the leave frame straight to the socket after stopping the pump, then pauses so that
// it reaches the server.
void LeaveTable(client::Context& ctx);
// Empties the table: pump and timers stopped, connection closed, seats and labels cleared,
// queues emptied. The client stays resident for the lobby's next message.
void ResetTable(client::Context& ctx);
// Leaves the table (the leave frame, after stopping the connection check) when connected.
void LeaveIfConnected(client::Context& ctx);
// Leaves when connected, then resets the table.
void LeaveAndReset(client::Context& ctx);
// Empties the table for the next sitting: not prepared, reset, round and display cleared.
void ClearTableForLobby(client::Context& ctx);
// Minimises the table, restores the lobby (ending the program when it is gone) and resets.
// A non-empty line is left as the only line of the first system message list.
void ReturnToLobby(client::Context& ctx, const QString& line = QString());

// The first (0) or second (1) system message list.
ui::Control& Sysmsg(client::Context& ctx, int index);
// Empties the list, then adds the line.
void ShowOnlyLine(ui::Control& list, const QString& line);

}  // namespace kestra::launch
