#pragma once
// Leaving the table and handing the player back to the lobby.

#include <QString>

#include "services/ChatLog.h"
#include "table/Context.h"
#include "ui/HoverFlags.h"

namespace kestra::session {

class TableExit {
public:
    TableExit(table::Context& ctx, ui::HoverFlags& hover, services::ChatLog& chat)
        : ctx_(ctx), hover_(hover), chat_(chat) {}

    // Writes the leave frame straight to the socket after stopping the pump, then pauses so
    // that it reaches the server.
    void LeaveTable();
    // Empties the table: pump and timers stopped, connection closed, seats and labels cleared,
    // queues emptied. The client stays resident for the lobby's next message.
    void ResetTable();
    // Leaves the table (the leave frame, after stopping the connection check) when connected.
    void LeaveIfConnected();
    // Leaves when connected, then resets the table.
    void LeaveAndReset();
    // Empties the table for the next sitting: not prepared, reset, round and display cleared.
    void ClearTableForLobby();
    // Minimises the table, restores the lobby (ending the program when it is gone) and resets.
    // A non-empty line is left as the only line of the first system message list.
    void ReturnToLobby(const QString& line = QString());

private:
    void StopTraffic();
    void ClearPositions();
    void UnloadExitWindows();
    void ClearSideWindows();

    table::Context& ctx_;
    ui::HoverFlags& hover_;
    services::ChatLog& chat_;
};

}  // namespace kestra::session
