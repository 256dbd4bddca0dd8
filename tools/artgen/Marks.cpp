// The ready marks (one per coin tier) and the banker's mark, a small figure
// in an official's winged cap.
#include "Catalogue.h"
#include "Families.h"
#include "Paint.h"

#include <QRadialGradient>

namespace artgen {
namespace {

// A pill-shaped panel in the tier's colour, with a white disc and tick at the left and the caption
// in the remaining space.
QImage readyMark(QSize size, const QColor& tier) {
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const style::ButtonColours colours{tier.lighter(150), tier.darker(160), style::kGoldLight,
                                       Qt::white, tier.darker(300)};
    const QRectF rect(0, 0, size.width(), size.height());
    // A radius of half the height rounds both ends fully.
    drawGlossyPanel(p, rect, size.height() / 2.0, colours, 1.5);

    // A white disc with a tick, then the word.
    const qreal d = size.height() - 8;
    // The disc is 8 pixels smaller than the height and starts 4 down, leaving 4 pixels above and
    // below it; the tick's points are fractions of d, so the tick scales with the mark.
    const QRectF disc(5, 4, d, d);
    p.setPen(QPen(tier.darker(200), 1));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(disc);
    QPainterPath tick;
    tick.moveTo(disc.left() + d * 0.24, disc.top() + d * 0.52);
    tick.lineTo(disc.left() + d * 0.43, disc.top() + d * 0.72);
    tick.lineTo(disc.left() + d * 0.78, disc.top() + d * 0.3);
    // The tick's pen is 16% of the disc's diameter, with round caps and joins.
    p.setPen(QPen(tier.darker(130), d * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);

    // The text box runs from 2 past the disc to 5 short of the right edge, hence the width
    // size.width() - disc.right() - 7.
    const QRectF textBox(disc.right() + 2, 0, size.width() - disc.right() - 7, size.height());
    // The caption uses a fixed 19-pixel font centred on the box; it is not fitted to the box.
    QFont font = captionFont(19, QFont::Black);
    font.setItalic(true);
    drawOutlinedCaption(p, captionPath(QStringLiteral("OK"), font, textBox.center()), Qt::white,
                        tier.darker(300), 1.4);
    return image;
}

// Only x is centred, on cx; every y coordinate is absolute, down to 58.5 at the robe's hem, so a
// different height neither moves nor scales the figure.
QImage bankerMark(QSize size) {
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const qreal cx = size.width() / 2.0;
    const QColor skin(0xff, 0xd8, 0xb0);
    const QColor robe(0xc8, 0x1e, 0x22);

    // Robe with a gold collar.
    QPainterPath body;
    // The robe runs from the neck at y = 37 down to a flat hem and is mirrored about cx.
    body.moveTo(cx - 9, 37);
    body.cubicTo(cx - 20, 40, cx - 23, 50, cx - 23, 58.5);
    body.lineTo(cx + 23, 58.5);
    body.cubicTo(cx + 23, 50, cx + 20, 40, cx + 9, 37);
    body.closeSubpath();
    QLinearGradient robeFill(0, 37, 0, 59);
    robeFill.setColorAt(0, robe.lighter(130));
    robeFill.setColorAt(1, robe.darker(150));
    p.setPen(QPen(QColor(0x50, 0x08, 0x08), 1));
    p.setBrush(robeFill);
    p.drawPath(body);
    p.setPen(QPen(style::kGold, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The two gold strokes meet at (cx, 46) to form a V-shaped collar.
    p.drawLine(QPointF(cx - 8, 39), QPointF(cx, 46));
    p.drawLine(QPointF(cx + 8, 39), QPointF(cx, 46));

    // Chest medallion with the banker's character.
    const QRectF medal(cx - 8.5, 43, 17, 15);
    // The medallion's highlight sits 3 up and 3 left of its centre.
    QRadialGradient gold(medal.center() - QPointF(3, 3), 11);
    gold.setColorAt(0, style::kGoldLight);
    gold.setColorAt(1, style::kGoldDeep);
    p.setPen(QPen(QColor(0x6a, 0x3a, 0x08), 0.8));
    p.setBrush(gold);
    p.drawEllipse(medal);
    drawOutlinedCaption(p, captionPath(QStringLiteral("庄"), captionFont(12), medal.center()),
                        QColor(0xa0, 0x10, 0x10), QColor(0xff, 0xf0, 0xc0), 0.6);

    // Head.
    const QRectF head(cx - 12, 17, 24, 23);
    QRadialGradient face(head.center() - QPointF(3, 4), 16);
    face.setColorAt(0, skin.lighter(108));
    face.setColorAt(1, skin.darker(115));
    p.setPen(QPen(QColor(0x8a, 0x50, 0x30), 0.9));
    p.setBrush(face);
    // The head is drawn after the robe and medallion so that it covers the neck; the two
    // translucent pink ellipses are cheeks.
    p.drawEllipse(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 120, 110));
    p.drawEllipse(QRectF(cx - 10, 30, 5, 3.5));
    p.drawEllipse(QRectF(cx + 5, 30, 5, 3.5));
    // Smiling closed eyes, moustache and mouth.
    p.setPen(QPen(QColor(0x3a, 0x20, 0x10), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc angles are in sixteenths of a degree: these arcs start at 20° and sweep 140°, an
    // arch over the top of each small ellipse.
    p.drawArc(QRectF(cx - 8, 25.5, 5, 4), 20 * 16, 140 * 16);
    p.drawArc(QRectF(cx + 3, 25.5, 5, 4), 20 * 16, 140 * 16);
    p.setPen(QPen(QColor(0x2a, 0x18, 0x10), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The moustache arcs start at 200° and 210° and sweep 130°, so they follow the lower part of
    // their ellipses.
    p.drawArc(QRectF(cx - 6, 31, 6, 3.5), 200 * 16, 130 * 16);
    p.drawArc(QRectF(cx, 31, 6, 3.5), 210 * 16, 130 * 16);
    p.setPen(QPen(QColor(0xb0, 0x30, 0x30), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(cx - 2.5, 33.5, 5, 3), 200 * 16, 140 * 16);

    // The winged cap: two oval wings on rods, then the crown over them.
    const QColor cap(0x1c, 0x1a, 0x22);
    p.setPen(QPen(cap, 1.6));
    // The rod joining the wings is drawn first, so the wings and the crown cover its ends and
    // middle.
    p.drawLine(QPointF(5, 15), QPointF(size.width() - 5, 15));
    // The wings start 1.5 from the left and at width - 12.5; being 11 wide, the right one ends 1.5
    // from the right edge, mirroring the left.
    for (qreal x : {1.5, size.width() - 12.5}) {
        QLinearGradient wing(0, 11, 0, 19);
        wing.setColorAt(0, QColor(0x5a, 0x58, 0x66));
        wing.setColorAt(1, cap);
        p.setPen(QPen(QColor(0, 0, 0), 0.8));
        p.setBrush(wing);
        p.drawEllipse(QRectF(x, 11.5, 11, 7));
    }
    // The crown is drawn last and covers the top of the head down to y = 21.
    QPainterPath crown;
    crown.moveTo(cx - 13, 21);
    crown.lineTo(cx - 12, 12);
    crown.cubicTo(cx - 11, 4, cx + 11, 4, cx + 12, 12);
    crown.lineTo(cx + 13, 21);
    crown.closeSubpath();
    QLinearGradient crownFill(0, 4, 0, 21);
    crownFill.setColorAt(0, QColor(0x5a, 0x58, 0x66));
    crownFill.setColorAt(1, cap);
    p.setPen(QPen(QColor(0, 0, 0), 0.9));
    p.setBrush(crownFill);
    p.drawPath(crown);
    // A gold band across the crown and a red bead at its top centre.
    p.setPen(QPen(style::kGold, 2));
    p.drawLine(QPointF(cx - 12.5, 18.5), QPointF(cx + 12.5, 18.5));
    p.setPen(QPen(style::kGoldLight, 0.8));
    p.setBrush(QColor(0xe0, 0x28, 0x28));
    p.drawEllipse(QPointF(cx, 12), 2.4, 2.4);
    return image;
}

}  // namespace

// The ready marks take sprite ids 280 to 282, one per tier in kReadyTier order, and the banker's
// mark takes id 7; each picture's size comes from the sprite catalogue.
void addMarks(SpriteSet& sprites) {
    const auto& catalogue = spriteCatalogue();
    for (int tier = 0; tier < 3; ++tier)
        sprites[280 + tier] = readyMark(catalogue.at(280 + tier), style::kReadyTier[tier]);
    sprites[7] = bankerMark(catalogue.at(7));
}

}  // namespace artgen
