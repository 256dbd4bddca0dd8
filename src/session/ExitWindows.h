#pragma once
// The exit confirmation (frmExit) and the notice that ends a table (frmOtherExit).

#include <QString>

#include "session/TableExit.h"
#include "table/Context.h"

namespace kestra::session {

inline constexpr const char* kExitQuestion = "您真的要退出吗？";
inline constexpr const char* kRunawayWarning = "游戏正在进行，逃跑会扣分！";
// Both small windows are 200/255 opaque.
inline constexpr double kExitWindowOpacity = 200.0 / 255.0;

// Shows the exit confirmation centred on the table, or closes it when it is open.
void ToggleExitWindow(table::Context& ctx);
// pbCloseMe: leave the table and go back to the lobby.
void ConfirmExit(table::Context& ctx, TableExit& exit);
// pbCancel.
void CancelExit(table::Context& ctx);

// Shows the notice with its text, top-most and centred on the table.
void ShowExitNotice(table::Context& ctx, const QString& text);
// imgOK or imgCancel of the notice: reset the table and go back to the lobby.
void CloseExitNotice(table::Context& ctx, TableExit& exit);

}  // namespace kestra::session
