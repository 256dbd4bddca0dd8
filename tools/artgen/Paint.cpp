/*
 * Holds the one drawing scale the whole tool shares, and the painting helpers built on it.
 * DrawingScale sets currentScale for its lifetime and puts the earlier value back when destroyed,
 * so scopes nest. canvas reads the scale when an image is made, so that image keeps its size after
 * the scope ends. The caption helpers turn text into paths placed by their ink, and
 * drawGlossyPanel layers rim, body and gloss in that order.
 */
#include "Paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace artgen {

namespace {
// Starts at 1, so canvases made outside any DrawingScale have one device pixel per logical pixel.
int currentScale = 1;
}  // namespace

int drawingScale() {
    return currentScale;
}

// Saves the scale in force before replacing it, so an inner scope restores the outer scale, not 1.
DrawingScale::DrawingScale(int scale) : previous_(currentScale) {
    currentScale = scale;
}

DrawingScale::~DrawingScale() {
    currentScale = previous_;
}

QImage canvas(QSize size, QImage::Format format) {
    // A 20 x 10 picture at scale 2 becomes 40 x 20 device pixels with a device pixel ratio of 2.
    QImage image(size * currentScale, format);
    image.setDevicePixelRatio(currentScale);
    return image;
}

QImage blankImage(QSize size) {
    QImage image = canvas(size);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
}

QFont captionFont(qreal pixelSize, QFont::Weight weight, const QString& family) {
    QFont font(family);
    // Pixel sizes are rounded and at least 1, so 17.5 and 18 give the same font, and anything
    // under 1.5 gives 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPainterPath captionPath(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    // The text is laid on baseline 0, then shifted so that the centre of its ink bounding box
    // lands on centre.
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    path.translate(centre - ink.center());
    return path;
}

QFont fittedFont(const QString& text, QSizeF box, qreal maxPixels, QFont::Weight weight,
                 const QString& family) {
    // Steps down half a pixel at a time from maxPixels, testing the ink bounds at each size;
    // because captionFont rounds, 18 and 17.5 test the same font.
    for (qreal px = maxPixels; px > 6; px -= 0.5) {
        const QFont font = captionFont(px, weight, family);
        QPainterPath path;
        path.addText(0, 0, font, text);
        const QRectF ink = path.boundingRect();
        if (ink.width() <= box.width() && ink.height() <= box.height()) return font;
    }
    // Nothing above 6 fits: the 6-pixel font is returned even if its ink overflows the box.
    return captionFont(6, weight, family);
}

void drawOutlinedCaption(QPainter& p, const QPainterPath& path, const QColor& fill,
                         const QColor& outline, qreal outlineWidth, const QColor& shadow) {
    p.save();
    if (shadow.isValid()) {
        // The shadow is filled and stroked at the outline's width and offset right and down; it is
        // drawn first so the caption covers it.
        p.setPen(QPen(shadow, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(shadow);
        p.drawPath(path.translated(0.8, 1.2));
    }
    if (outlineWidth > 0) {
        // The pen is twice outlineWidth because the fill drawn next covers its inner half, leaving
        // outlineWidth showing outside the glyphs.
        p.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void drawSmallCaption(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                      const QColor& fill, const QColor& shadow) {
    QFont font(style::kSmallFamily);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    p.save();
    p.setFont(font);
    if (shadow.isValid()) {
        p.setPen(shadow);
        // The shadow is the same text one pixel lower, drawn before the fill.
        p.drawText(box.translated(0, 1), Qt::AlignCenter, text);
    }
    p.setPen(fill);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void drawGlossyPanel(QPainter& p, const QRectF& rect, qreal radius,
                     const style::ButtonColours& colours, qreal borderWidth) {
    p.save();
    // Dark rim just outside the border gives the panel an edge on any ground.
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen at a half-pixel inset lands wholly inside rect.
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QRectF body = rect.adjusted(1, 1, -1, -1);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(0.55, mix(colours.top, colours.bottom, 0.6));
    fill.setColorAt(1, colours.bottom);
    p.setPen(QPen(colours.border, borderWidth));
    p.setBrush(fill);
    // The border is inset by half its width so the whole stroke stays inside body; the radius
    // shrinks by 1 with body and never goes below 0.
    const qreal inner = qMax<qreal>(0, radius - 1);
    p.drawRoundedRect(
        body.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2), inner,
        inner);

    // Gloss: a soft white band over the upper half.
    const QRectF gloss(body.left() + 2.5, body.top() + 2, body.width() - 5, body.height() * 0.45);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 130));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    const qreal glossRadius = qMax<qreal>(0, inner - 2);
    p.drawRoundedRect(gloss, glossRadius, glossRadius);
    p.restore();
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Linear interpolation of each colour channel and of alpha: t = 0.6 gives 40% of a and 60% of
    // b.
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace artgen
