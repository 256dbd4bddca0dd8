#pragma once

#include <QCache>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <vector>

#include "ui/Scene.h"
#include "ui/qt/SpriteCache.h"

namespace kestra::ui::qt {

// Paints a Scene window: its frame and chrome, the surface Pic1 with its background, then the
// table's elements in z order on the surface. Pictures come from the sprite cache; label text
// is laid out once per text and size and kept (the most recently painted texts, up to
// kLaidTextLimit), so a repaint decodes and lays out nothing new. Also used for screenshots
// and benchmarks.
class ScenePainter {
public:
    explicit ScenePainter(SpriteCache& sprites) : sprites_(sprites) {}

    // Paints the whole window, or only the part `dirty` (window pixels) when given: there it
    // paints what a whole paint does, pixel for pixel, painting again every element that
    // reaches into it.
    void Paint(QPainter& painter, const Window& window, const QRegion* dirty = nullptr);
    // The window pixels a control paints (never fewer, a few more where glyphs may reach);
    // empty when it paints nothing. Works on a copy of a control as it was, too.
    QRectF Extent(const Window& window, const Control& c);

    // Every new amount or chat line is a new text: only the most recently painted ones are
    // kept laid out, far more than a table shows at once. A laid-out text costs about 800
    // bytes and a table shows a new one every few seconds, so the bound is what the cache
    // costs once it is full, within the first quarter of an hour.
    static constexpr int kLaidTextLimit = 256;
    int laidTexts() const { return static_cast<int>(texts_.size()); }

private:
    struct Entry {
        int z;
        int order;
        const Control* control;
    };

    const QPixmap* PictureOf(const Control& c);
    void PaintPicture(QPainter& painter, const Control& c);
    void PaintText(QPainter& painter, const Control& c, const QString& text, QColor colour);
    void PaintText(QPainter& painter, const QRectF& box, double fontSize, const QString& text,
                   QColor colour);
    // The text laid out once per text and size, and kept while recently used.
    const QStaticText& Laid(const QString& text, double fontSize);
    QRectF TextExtent(const QRectF& box, double fontSize, const QString& text);
    // What Extent is in the control's own coordinates (on the surface or on the window).
    QRectF LocalExtent(const Control& c);
    void PaintList(QPainter& painter, const Control& c);
    void PaintControl(QPainter& painter, const Control& c);
    void PaintFrame(QPainter& painter, const Window& window);
    void Collect(const Window& window, const Control* surface, bool onWindow, const QRegion* dirty,
                 QPointF origin);
    const QFont& FontOf(double points);

    SpriteCache& sprites_;
    std::vector<Entry> order_;
    QHash<int, QFont> fonts_;
    QCache<QPair<QString, int>, QStaticText> texts_{kLaidTextLimit};
};

// Which control a mouse event at `point` (window pixels) is for. On the surface: the topmost
// visible, enabled element there, else the surface Pic1 itself; elsewhere the topmost chrome
// element, else none (the window's own frame). With `passLabels`, table labels let the mouse
// through to what lies beneath them (mouse moves), without it they take it (clicks).
const Control* ControlAt(const Window& window, QPointF point, bool passLabels = false);

// Where a control stands in its window, in window pixels (table elements lie on the surface).
QRectF PlaceInWindow(const Window& window, const Control& c);
// The surface Pic1, which carries the table's elements and their background.
bool IsSurface(const Control& c);
// The font the table writes a control's text in.
QFont ControlFont(double points);
// The ground of a text box.
inline const QColor kTextBoxGround(250, 246, 236);

// The line of a list shown at height y (window pixels), or -1: none there, or a list one line
// high.
int ListRowAt(const Control& list, double y);
// Lists taller than their window show a scroll bar along their right edge.
bool HasScrollBar(const Control& list);
QRectF ScrollBarRect(const Control& list);
// The top line after scrolling by `lines` (negative: up), kept within the list.
int ScrolledTopLine(const Control& list, int lines);
// The top line after a press on the scroll bar at height y: a page up above the thumb, a page
// down below it.
int ScrollBarPressTopLine(const Control& list, double y);

}  // namespace kestra::ui::qt
