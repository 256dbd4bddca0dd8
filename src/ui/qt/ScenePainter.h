#pragma once

#include <QPainter>

#include "ui/Scene.h"
#include "ui/qt/SpriteCache.h"

namespace kestra::ui::qt {

// Draws a window's controls in z order; table elements stand on the surface Pic1 when the
// window has one. Also used for screenshots and benchmarks.
void PaintWindow(QPainter& painter, const Window& window, SpriteCache& sprites);

// The topmost visible, enabled control under a point of the window, if any.
const Control* ControlAt(const Window& window, QPointF point);

}  // namespace kestra::ui::qt
