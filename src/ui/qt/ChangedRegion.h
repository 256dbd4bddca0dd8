#pragma once
// Which part of a window to paint again after the Scene changed it.

#include <QRegion>

#include "ui/Scene.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::ui::qt {

// The window pixels to paint again for `changes`: where each changed control stood before and
// where it stands now, or the whole window when the window itself (or its surface) changed.
// Pixels are whole and one wider on every side, so that a device pixel ratio that is not a
// whole number still repaints every device pixel a control touches; pieces close together
// become their bounding rectangle, which is cheaper to paint clipped.
QRegion ChangedRegion(ScenePainter& painter, const Window& window, const WindowChanges& changes);

}  // namespace kestra::ui::qt
