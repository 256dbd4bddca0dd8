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
// Runs the key handler of the window; false when the key means nothing there.
bool RouteKey(Parts& parts, const QString& window, int key);
// The mouse moved over window/control[index] (an empty control: the window outside its
// controls), or a button went down or up there. False when the control has no handler.
// A key pressed in a text box, before the box takes it; true when the key is used up.
bool RouteBoxKey(Parts& parts, const QString& window, const QString& control, int key);
// The player changed a text box's text.
void RouteBoxEdited(Parts& parts, const QString& window, const QString& control);
bool RouteMouseMove(Parts& parts, const QString& window, const QString& control, int index);
bool RouteMouseDown(Parts& parts, const QString& window, const QString& control, int index,
                    int button);
bool RouteMouseUp(Parts& parts, const QString& window, const QString& control, int index,
                  int button);

}  // namespace kestra::client
