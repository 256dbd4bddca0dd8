#pragma once
// The picture a screen shows of a table window: the desktop, and the window at its place.

#include <QImage>

#include "platform/Screen.h"
#include "ui/Scene.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::render {

QImage RenderScreen(ui::qt::ScenePainter& painter, const ui::Window& window,
                    platform::ScreenSize screen);

}  // namespace kestra::render
