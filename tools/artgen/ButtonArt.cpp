/*
 * Draws one button picture by painting a glossy panel over the whole image and laying a fitted,
 * outlined caption on top. The corner radius is a share of the height: 29 × 0.32 gives about 9.3
 * pixels. The caption must fit the image less the shape's margin on each side and two more pixels
 * in width, so a 55×31 button with margin 5 leaves 43×21.
 */
#include "ButtonArt.h"

#include "Paint.h"

namespace artgen {

QImage drawButton(QSize size, const QString& caption, const style::ButtonColours& colours,
                  const ButtonShape& shape) {
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const QRectF rect(0, 0, size.width(), size.height());
    drawGlossyPanel(p, rect, size.height() * shape.radiusRatio, colours);

    const QSizeF room(size.width() - 2 * shape.textMargin - 2,
                      size.height() - 2 * shape.textMargin);
    const QFont font = fittedFont(caption, room, shape.maxTextPixels);
    // Caption sits a hair above centre: the gloss makes the lower half read heavier.
    const QPainterPath path = captionPath(caption, font, rect.center() - QPointF(0, 0.3));
    // The outline grows with the type, one twelfth of the pixel size held between 0.8 and 1.8: a
    // 19-pixel font gives about 1.58.
    const qreal outline = qBound<qreal>(0.8, font.pixelSize() / 12.0, 1.8);
    drawOutlinedCaption(p, path, colours.text, colours.textOutline, outline);
    return image;
}

}  // namespace artgen
