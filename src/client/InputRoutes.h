#pragma once
// Which handler a click or a key on a named control runs: one table, one line per control.

#include <QString>

#include "client/Context.h"

namespace kestra::client {

inline constexpr int kEscapeKey = 27;

// Runs the click handler of window/control[index]; false when the control has none.
bool RouteClick(Context& ctx, const QString& window, const QString& control, int index);
// Runs the key handler of the window; false when the key means nothing there.
bool RouteKey(Context& ctx, const QString& window, int key);

}  // namespace kestra::client
