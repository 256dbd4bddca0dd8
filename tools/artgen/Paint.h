// Small painting helpers shared by every drawing family: blank canvases,
// caption fonts, outlined captions and the glossy panel that buttons,
// plaques and keys are built from.
#pragma once

#include "ArtStyle.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace artgen {

// The scale pictures are drawn at: 1 for the table's own pixels, 2 for the copies that
// high-density screens show. Set for a stretch of drawing with DrawingScale.
int drawingScale();

// Draws every canvas made while it lives at `scale`, then restores the previous scale.
class DrawingScale {
public:
    explicit DrawingScale(int scale);
    ~DrawingScale();
    DrawingScale(const DrawingScale&) = delete;
    DrawingScale& operator=(const DrawingScale&) = delete;

private:
    int previous_;
};

// A canvas for a picture of `size` (logical pixels): drawingScale() times as many pixels each
// way, with that device pixel ratio, so a QPainter on it draws in logical coordinates at the
// finer resolution. Pixel loops over it see the device pixels.
QImage canvas(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// A transparent ARGB canvas of the given size.
QImage blankImage(QSize size);

// Turns on every kind of anti-aliasing a drawing needs.
void prepare(QPainter& p);

QFont captionFont(qreal pixelSize, QFont::Weight weight = QFont::Black,
                  const QString& family = style::kCaptionFamily);

// The caption as an outline path, centred on `centre` (by its ink, not its
// font box, so CJK glyphs sit visually in the middle).
QPainterPath captionPath(const QString& text, const QFont& font, QPointF centre);

// Largest font (up to maxPixels) whose ink fits in `box`.
QFont fittedFont(const QString& text, QSizeF box, qreal maxPixels,
                 QFont::Weight weight = QFont::Black,
                 const QString& family = style::kCaptionFamily);

// Caption drawn as fill over a stroked outline, with an optional soft shadow.
void drawOutlinedCaption(QPainter& p, const QPainterPath& path, const QColor& fill,
                         const QColor& outline, qreal outlineWidth,
                         const QColor& shadow = QColor());

// Hinted text for captions too small for outline paths to stay crisp.
void drawSmallCaption(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                      const QColor& fill, const QColor& shadow);

// A rounded, gradient-filled panel with a border and a gloss on its upper half.
void drawGlossyPanel(QPainter& p, const QRectF& rect, qreal radius,
                     const style::ButtonColours& colours, qreal borderWidth = 1.2);

// A colour mixed between a and b (t = 0 gives a).
QColor mix(const QColor& a, const QColor& b, qreal t);

}  // namespace artgen
