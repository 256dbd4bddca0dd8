#pragma once
// Which handler a click or a key on a named control runs: one table, one line per control.

#include <QString>

#include "client/Context.h"

namespace kestra::client {

inline constexpr int kEscapeKey = 27;
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// Runs the click handler of window/control[index]; false when the control has none.
bool RouteClick(Context& ctx, const QString& window, const QString& control, int index);
// Runs the double-click handler of window/control[index]; false when the control has none.
bool RouteDoubleClick(Context& ctx, const QString& window, const QString& control, int index);
// Runs the key handler of the window; false when the key means nothing there.
bool RouteKey(Context& ctx, const QString& window, int key);
// The mouse moved over window/control[index] (an empty control: the window outside its
// controls), or a button went down or up there. False when the control has no handler.
bool RouteMouseMove(Context& ctx, const QString& window, const QString& control, int index);
bool RouteMouseDown(Context& ctx, const QString& window, const QString& control, int index,
                    int button);
bool RouteMouseUp(Context& ctx, const QString& window, const QString& control, int index,
                  int button);

}  // namespace kestra::client
