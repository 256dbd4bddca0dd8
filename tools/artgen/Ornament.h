// Ornaments that several drawing families share: the table's fret corners,
// felt grain, lacquered wood, gold rules and gems, recessed wells and the
// lacquer caption plaques. Defined with the family that introduced them
// (TableArt.cpp, PanelArt.cpp).
#pragma once

#include "Paint.h"

namespace artgen {

// A square-spiral fret with its outer corner at `corner`, opening towards
// (xDir, yDir); drawn with the painter's pen.
void drawFret(QPainter& p, QPointF corner, qreal unit, int xDir, int yDir);

// Felt grain: every pixel a step lighter or darker, the same on every run.
void addGrain(QImage& image);

// Lacquered wood with faint horizontal grain, lighter at the top or the bottom.
void drawLacquer(QPainter& p, const QRectF& rect, bool lightOnTop);

// A 3-pixel gold rule across the picture from x = 0, centred on y.
void drawGoldRule(QPainter& p, qreal y, qreal width);

// A recessed lacquer well with a thin gold lip.
void drawWell(QPainter& p, const QRectF& rect, qreal radius);

// A small gold gem.
void drawDiamond(QPainter& p, QPointF c, qreal r);

// A lacquer plaque with a gold inner line.
void drawPlaque(QPainter& p, const QRectF& rect, qreal radius);

// Gold caption, as large as fits `box` (up to maxPixels), with a dark outline.
void drawGoldCaption(QPainter& p, const QString& text, const QRectF& box, qreal maxPixels);

// A 91 x 35 lacquer plaque carrying a gold caption.
QImage captionPlaque(const QString& text);

}  // namespace artgen
