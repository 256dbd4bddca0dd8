#pragma once
// The sound settings window (VosSet): toggles for the background tune, the system sounds, the
// effects and the table's background colour, with OK to keep and Cancel to undo what was
// toggled since the window was loaded. The switches last for the run only.

#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::settings {

inline constexpr const char* kWindow = "VosSet";
// The button of the table window's row that shows and hides the window.
inline constexpr int kSettingsButton = 3;

// The toggles, Command2(k).
inline constexpr int kMusicToggle = 0;
inline constexpr int kSystemToggle = 1;
inline constexpr int kEffectsToggle = 2;
inline constexpr int kBackgroundToggle = 3;
// Command1(k).
inline constexpr int kOkButton = 0;
inline constexpr int kCancelButton = 1;

// AnNiu(3): shows the window near the bottom right of the table, loading it first when it is
// not loaded, or hides it when it shows. Nothing while the button is locked.
void ToggleSettingsWindow(table::Context& ctx);
// Command2(k): flips its switch (or the table's background) and marks it for Cancel.
void Command2_Click(table::Context& ctx, services::Sound& sound, int k);
// Command1(0) hides the window; Command1(1) hides it and toggles back every switch clicked
// since it was loaded (also those an OK kept) and not undone by an earlier Cancel.
void Command1_Click(table::Context& ctx, services::Sound& sound, int i);
// Hides and unloads the window: its next showing loads it again. Creates nothing.
void UnloadSettings(table::Context& ctx);

}  // namespace kestra::settings
