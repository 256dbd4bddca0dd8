#pragma once
// The player's other decisions and the table window's buttons and keys: keeping or giving up
// the bank, start/continue, the button row, the keyboard and the hot key.

#include "table/Context.h"

namespace kestra::rules {

// The banker's choice: 0 gives up the bank, 1 keeps it.
void imgqieguo_Click(table::Context& ctx, int i);
// Button k of the row along the bottom of the table.
void AnNiu_Click(table::Context& ctx, int k);
// A key pressed on the table window.
void Pic1_KeyDown(table::Context& ctx, int key);
// A key on the hidden reduced background: only the hot key.
void Pic2_KeyDown(table::Context& ctx, int key);
// The hot key (F1): hides the game at a keystroke and lets the client play by itself until
// its window is restored.
inline constexpr int kHotKey = 112;
void HotKeyAction(table::Context& ctx);

}  // namespace kestra::rules
