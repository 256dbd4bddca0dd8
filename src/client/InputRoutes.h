#pragma once
// Which handler a click or a key on a named control runs: one table, one line per control.

#include <QString>

#include "chat/TableChat.h"
#include "services/Sound.h"
#include "session/TableExit.h"
#include "table/Context.h"
#include "ui/HoverFlags.h"

namespace kestra::client {

// What a click, a key or a mouse move may reach: the table and the services its handlers use.
struct Parts {
    table::Context& ctx;
    ui::HoverFlags& hover;
    services::Sound& sound;
    session::TableExit& exit;
    chat::TableChat& chat;
};

inline constexpr int kEscapeKey = 27;
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// Runs the click handler of window/control[index]; false when the control has none.
bool RouteClick(Parts& parts, const QString& window, const QString& control, int index);
// Runs the double-click handler of window/control[index]; false when the control has none.
bool RouteDoubleClick(Parts& parts, const QString& window, const QString& control, int index);
// Runs the key-down handler of the window with the key's virtual key code; false when the
// window has none.
bool RouteKey(Parts& parts, const QString& window, int key);
// A key pressed in a text box, before the box takes it: the key-down handler of the box with
// the key's virtual key code, then its key-press handler with the character typed. Each
// returns true when the key is used up.
bool RouteBoxKeyDown(Parts& parts, const QString& window, const QString& control, int key);
bool RouteBoxKeyPress(Parts& parts, const QString& window, const QString& control, int character);
// The player changed a text box's text.
void RouteBoxEdited(Parts& parts, const QString& window, const QString& control);
// The mouse moved over window/control[index] (an empty control: the window outside its
// controls), or a button went down or up there. False when the control has no handler.
bool RouteMouseMove(Parts& parts, const QString& window, const QString& control, int index);
bool RouteMouseDown(Parts& parts, const QString& window, const QString& control, int index,
                    int button);
bool RouteMouseUp(Parts& parts, const QString& window, const QString& control, int index,
                  int button);

}  // namespace kestra::client
