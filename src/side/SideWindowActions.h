#pragma once
// What the side windows do by themselves: the start-up of the boards, their close buttons, the
// score board's drag, the leaderboard's linked lists, the hover pop-ups (player card and round
// details), the message window's close label and the web panel's reports.

#include "table/Context.h"

namespace kestra::side {

// The score board ("Score") or the leaderboard ("Hero"); a window created here runs the
// boards' start-up.
ui::Window& Board(table::Context& ctx, const QString& name);
// Start-up of a board: normal state, centred on the table window, and on the leaderboard each
// gross-result list scrolled to its last line.
void StartUpBoard(ui::Scene& scene, ui::Window& board);

// The close pictures Image1(0) and Image1(1) of each board hide it.
void Score_Image1_Click(table::Context& ctx);
void Hero_Image1_Click(table::Context& ctx);
// A button pressed on the score board's background: the left one drags the window.
void Score_MouseDown(table::Context& ctx, int button);

// The leaderboard's lists show the same games in the same rows: a click on one selects its
// line in all of them; a double click shows the score board of that game from the history.
void Num_Click(table::Context& ctx);
// One of the leaderboard's lists was scrolled: the other four follow it to the same top line.
void Hero_ListScrolled(table::Context& ctx, const QString& list, int index);
void Grade_Click(table::Context& ctx, int k);
void Num_DblClick(table::Context& ctx);
void Grade_DblClick(table::Context& ctx, int k);

// The player card of the player at position p, placed by that position; nothing for an empty
// position or while a card is up.
void ShowPlayerCard(table::Context& ctx, int p);
// Hides the player card and the round details.
void HideHoverWindows(table::Context& ctx);
// Shows the round details; during a hand its labels grow to hold the amounts.
void ShowRoundDetails(table::Context& ctx);

// The message window's close label.
void ChuPai_Label1_Click(table::Context& ctx);

// The web panel's page finished loading, or its navigation failed (the panel then stays hidden
// for the rest of the run).
void WebBrowser1_DocumentComplete(table::Context& ctx);
void WebBrowser1_NavigateError(table::Context& ctx);

}  // namespace kestra::side
