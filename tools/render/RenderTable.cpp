/*
 * Makes a screen-sized image filled with the desktop colour, then has the painter draw the window
 * moved to its geometry's top-left corner and clipped to its width and height.
 */
#include "RenderTable.h"

#include <QPainter>

namespace kestra::render {

QImage RenderScreen(ui::qt::ScenePainter& painter, const ui::Window& window,
                    platform::ScreenSize screen) {
    QImage image(screen.width, screen.height, QImage::Format_RGB32);
    image.fill(QColor(58, 64, 74));  // the desktop around a framed window
    QPainter p(&image);
    const ui::WindowGeometry& g = window.geometry();
    p.translate(g.left, g.top);
    p.setClipRect(QRect(0, 0, g.width, g.height));
    painter.Paint(p, window);
    return image;
}

}  // namespace kestra::render
