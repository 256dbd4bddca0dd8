// Player portraits: a head-and-shoulders figure on a coloured card, built
// from the cast's data (hair, clothes, beard, glasses, ornaments).
#include "Catalogue.h"
#include "Families.h"
#include "Paint.h"
#include "PortraitParts.h"

#include <QRadialGradient>

#include <cmath>

namespace artgen {
namespace {

// Draws the neck, torso, garment cut and any pearl necklace. portrait calls it before drawFace, so
// the head covers the top of the neck.
void drawClothes(QPainter& p, const Portrait& who, const Head& h) {
    // For a male head at y 43 with ry 19, the neck starts at 59 and the shoulder line at 68.
    const qreal neckY = h.y + h.ry - 3;
    // Neck, shaded under the chin.
    QLinearGradient neck(0, neckY, 0, neckY + 12);
    neck.setColorAt(0, who.skin.darker(125));
    neck.setColorAt(1, who.skin);
    p.setPen(QPen(who.skin.darker(160), 0.8));
    p.setBrush(neck);
    // Starting 4 above neckY hides the top of the neck under the head.
    p.drawRect(QRectF(h.x - 6.5, neckY - 4, 13, 16));

    QPainterPath body;
    const qreal shoulder = neckY + 9;
    // The torso's outer corners lie 2 beyond the card edges, so its outline stroke falls outside
    // the card and only the shoulder curves show.
    body.moveTo(-2, kCard.height() + 2);
    body.lineTo(-2, shoulder + 16);
    body.cubicTo(2, shoulder + 2, h.x - 22, shoulder, h.x - 8, shoulder - 2);
    body.lineTo(h.x + 8, shoulder - 2);
    body.cubicTo(h.x + 22, shoulder, kCard.width() - 2, shoulder + 2, kCard.width() + 2,
                 shoulder + 16);
    body.lineTo(kCard.width() + 2, kCard.height() + 2);
    body.closeSubpath();
    QLinearGradient cloth(0, shoulder, 0, kCard.height());
    cloth.setColorAt(0, who.clothes.lighter(125));
    cloth.setColorAt(1, who.clothes.darker(135));
    p.setPen(QPen(who.clothes.darker(220), 1));
    p.setBrush(cloth);
    p.drawPath(body);

    // QColor lightness runs from 0 to 255. A garment lighter than 200 gets a darker shade of
    // itself as trim instead of gold. Only the Mandarin cut uses trim.
    const QColor trim = who.clothes.lightness() > 200 ? who.clothes.darker(160) : style::kGold;
    switch (who.cut) {
        case Clothes::Tee:
            p.setPen(QPen(who.clothes.darker(160), 1.2));
            p.setBrush(who.skin);
            // A 180-degree start with a 180-degree span draws the lower half of the ellipse,
            // giving a round skin-coloured neckline.
            p.drawChord(QRectF(h.x - 9, shoulder - 8, 18, 14), 180 * 16, 180 * 16);
            break;
        case Clothes::VNeck:
            p.setPen(QPen(who.clothes.darker(160), 1.2));
            p.setBrush(who.skin);
            p.drawPath(polygon(
                {{h.x - 8.5, shoulder - 2}, {h.x + 8.5, shoulder - 2}, {h.x, shoulder + 11}}));
            break;
        case Clothes::Suit:
            // Draws back to front: the white shirt front, the red tie, then the two lapels, all
            // reaching the card's bottom edge.
            p.setPen(QPen(QColor(0xc0, 0xc0, 0xc8), 0.8));
            p.setBrush(Qt::white);
            p.drawPath(polygon({{h.x - 10, shoulder - 2},
                                {h.x + 10, shoulder - 2},
                                {h.x + 6, kCard.height()},
                                {h.x - 6, kCard.height()}}));
            p.setPen(QPen(QColor(0x6a, 0x0a, 0x10), 0.8));
            p.setBrush(QColor(0xc8, 0x20, 0x28));
            p.drawPath(polygon({{h.x - 2.5, shoulder},
                                {h.x + 2.5, shoulder},
                                {h.x + 3.5, shoulder + 16},
                                {h.x, shoulder + 20},
                                {h.x - 3.5, shoulder + 16}}));
            p.setPen(QPen(who.clothes.darker(200), 1));
            p.setBrush(who.clothes.lighter(115));
            p.drawPath(polygon({{h.x - 10, shoulder - 2},
                                {h.x - 4, shoulder + 14},
                                {h.x - 9, kCard.height()},
                                {h.x - 20, kCard.height()},
                                {h.x - 18, shoulder + 2}}));
            p.drawPath(polygon({{h.x + 10, shoulder - 2},
                                {h.x + 4, shoulder + 14},
                                {h.x + 9, kCard.height()},
                                {h.x + 20, kCard.height()},
                                {h.x + 18, shoulder + 2}}));
            break;
        case Clothes::Mandarin: {
            // Stand-up collar, a curved closing edge to the right and knot buttons.
            p.setPen(QPen(trim, 1.2));
            p.setBrush(who.clothes.lighter(110));
            p.drawRoundedRect(QRectF(h.x - 8.5, shoulder - 6, 17, 6.5), 3, 3);
            QPainterPath edge;
            edge.moveTo(h.x, shoulder + 0.5);
            edge.cubicTo(h.x + 2, shoulder + 7, h.x + 8, shoulder + 9, h.x + 12, shoulder + 12);
            edge.lineTo(h.x + 12, kCard.height());
            p.setBrush(Qt::NoBrush);
            p.drawPath(edge);
            p.setPen(Qt::NoPen);
            p.setBrush(trim);
            for (const QPointF& knot :
                 {QPointF(h.x + 2.5, shoulder + 4.5), QPointF(h.x + 8, shoulder + 9),
                  QPointF(h.x + 12, shoulder + 17)})
                p.drawEllipse(knot, 1.5, 1.5);
            break;
        }
        case Clothes::Hoodie:
            // Draws two darker ovals at the shoulders for the hood, then a round neckline and two
            // white drawstrings.
            p.setPen(QPen(who.clothes.darker(170), 1.1));
            p.setBrush(who.clothes.darker(115));
            p.drawEllipse(QPointF(h.x - 13, shoulder + 1), 7, 5);
            p.drawEllipse(QPointF(h.x + 13, shoulder + 1), 7, 5);
            p.setBrush(who.skin);
            p.drawChord(QRectF(h.x - 8, shoulder - 8, 16, 13), 180 * 16, 180 * 16);
            p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(h.x - 4, shoulder + 4), QPointF(h.x - 5, shoulder + 14));
            p.drawLine(QPointF(h.x + 4, shoulder + 4), QPointF(h.x + 5, shoulder + 14));
            break;
        case Clothes::Jacket:
            p.setPen(QPen(who.clothes.darker(200), 1));
            // Draws a pale shirt strip first, then lapels in a lighter shade of the jacket over
            // its edges.
            p.setBrush(QColor(0xf0, 0xe8, 0xd8));
            p.drawPath(polygon({{h.x - 8, shoulder - 2},
                                {h.x + 8, shoulder - 2},
                                {h.x + 7, kCard.height()},
                                {h.x - 7, kCard.height()}}));
            p.setBrush(who.clothes.lighter(120));
            p.drawPath(polygon({{h.x - 9, shoulder - 3},
                                {h.x - 15, shoulder + 10},
                                {h.x - 7, kCard.height()},
                                {h.x - 13, kCard.height()},
                                {h.x - 20, shoulder + 6},
                                {h.x - 14, shoulder - 2}}));
            p.drawPath(polygon({{h.x + 9, shoulder - 3},
                                {h.x + 15, shoulder + 10},
                                {h.x + 7, kCard.height()},
                                {h.x + 13, kCard.height()},
                                {h.x + 20, shoulder + 6},
                                {h.x + 14, shoulder - 2}}));
            break;
    }
    // Pearls are drawn here, under the face, and drawOrnament skips them. Nine beads sit on an 11
    // by 8 ellipse from 0.15 pi to 0.85 pi, which forms a U below its centre.
    if (who.ornament == Ornament::Pearls) {
        p.setPen(QPen(QColor(0xa0, 0x98, 0x90), 0.5));
        p.setBrush(QColor(0xfa, 0xf6, 0xee));
        for (int i = 0; i <= 8; ++i) {
            const qreal a = M_PI * (0.15 + 0.7 * i / 8.0);
            p.drawEllipse(QPointF(h.x + std::cos(a) * 11, shoulder - 4 + std::sin(a) * 8), 1.6,
                          1.6);
        }
    }
}

// Draws one eye centred at c: the white, an iris lit toward the upper left, the pupil, a
// catchlight and the upper lid. Women's eyes use half-sizes of 4.4 by 3.6 against 3.9 by 3.0. The
// iris scales with the height, so a woman's iris is about 3.1 by 3.2.
void drawEye(QPainter& p, QPointF c, const Portrait& who, bool left) {
    const qreal w = who.female ? 4.4 : 3.9;
    const qreal hgt = who.female ? 3.6 : 3.0;
    p.setPen(QPen(QColor(0x3a, 0x22, 0x18), 0.7));
    p.setBrush(Qt::white);
    p.drawEllipse(c, w, hgt);
    QRadialGradient iris(c - QPointF(0.5, 0.8), 3.2);
    iris.setColorAt(0, who.eyes.lighter(170));
    iris.setColorAt(1, who.eyes);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(c + QPointF(0, 0.3), hgt * 0.85, hgt * 0.9);
    p.setBrush(QColor(0x10, 0x08, 0x08));
    p.drawEllipse(c + QPointF(0, 0.3), hgt * 0.4, hgt * 0.45);
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(-0.9, -0.7), 1.0, 1.0);
    // Upper lid line; lashes flick outwards on the women.
    p.setPen(QPen(QColor(0x24, 0x14, 0x10), who.female ? 1.5 : 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // An arc from 20 to 160 degrees traces only the top of the eye outline.
    p.drawArc(QRectF(c.x() - w, c.y() - hgt, 2 * w, 2 * hgt), 20 * 16, 140 * 16);
    if (who.female) {
        // left is true for the eye at negative x, so s sends the lash outward on both eyes.
        const qreal s = left ? -1 : 1;
        p.drawLine(QPointF(c.x() + s * w * 0.95, c.y() - hgt * 0.45),
                   QPointF(c.x() + s * (w + 1.8), c.y() - hgt * 0.95));
    }
}

// Draws each part over the last. The ears come first, so the head outline covers their inner
// halves.
void drawFace(QPainter& p, const Portrait& who, const Head& h) {
    // Ears, then the head with light from the upper left.
    p.setPen(QPen(who.skin.darker(160), 0.8));
    p.setBrush(who.skin.darker(108));
    p.drawEllipse(QPointF(h.x - h.rx + 0.5, h.y + 2), 3.6, 5);
    p.drawEllipse(QPointF(h.x + h.rx - 0.5, h.y + 2), 3.6, 5);
    // The gradient centre sits 0.3 rx and 0.3 ry up and to the left of the head centre and spans
    // 1.5 ry.
    QRadialGradient skin(QPointF(h.x - h.rx * 0.3, h.y - h.ry * 0.3), h.ry * 1.5);
    skin.setColorAt(0, who.skin.lighter(110));
    skin.setColorAt(1, who.skin.darker(118));
    p.setPen(QPen(who.skin.darker(170), 0.9));
    p.setBrush(skin);
    p.drawPath(headOutline(h));

    // drawGlasses repeats these eye formulas, so the two must change together. For rx 16 and ry
    // 19, the eyes sit 2.28 below centre and 6.72 to each side.
    const qreal eyeY = h.y + h.ry * 0.12;
    const qreal eyeDx = h.rx * 0.42;
    // Women get a stronger blush and freckled men a faint one; a face with neither gets none.
    if (who.female || who.freckles) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 110, 110, who.female ? 70 : 40));
        p.drawEllipse(QPointF(h.x - h.rx * 0.58, eyeY + 7), 3.6, 2.2);
        p.drawEllipse(QPointF(h.x + h.rx * 0.58, eyeY + 7), 3.6, 2.2);
    }
    if (who.freckles) {
        p.setBrush(QColor(0xb0, 0x6a, 0x3a, 170));
        // Places three dots a side, 1.8 apart and alternating 1.4 in height, across the cheeks
        // below the eyes.
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(
                    QPointF(h.x + side * (h.rx * 0.45 + i * 1.8), eyeY + 5.5 + (i % 2) * 1.4), 0.55,
                    0.55);
    }
    drawEye(p, QPointF(h.x - eyeDx, eyeY), who, true);
    drawEye(p, QPointF(h.x + eyeDx, eyeY), who, false);

    // Brows: thicker and straighter on the men.
    const QColor brow = who.hair.darker(130);
    p.setPen(QPen(brow, who.female ? 1.3 : 2.2, Qt::SolidLine, Qt::RoundCap));
    // Each brow starts 4 toward the nose and ends 5 outward. A woman's control point sits 1
    // higher, which gives a rounder arch.
    for (int side : {-1, 1}) {
        QPainterPath arc;
        const qreal x = h.x + side * eyeDx;
        arc.moveTo(x - side * 4, eyeY - 5.5);
        arc.quadTo(QPointF(x + side * 0.5, eyeY - (who.female ? 8.5 : 7.5)),
                   QPointF(x + side * 5, eyeY - 5.8));
        p.drawPath(arc);
    }
    // Nose and mouth.
    p.setPen(QPen(who.skin.darker(165), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(h.x - 2, eyeY + 4, 4, 4.5), 200 * 16, 140 * 16);
    // The mouth sits 0.58 ry below centre, which is 11.02 for a male head. Every beard is placed
    // relative to this line.
    const qreal mouthY = h.y + h.ry * 0.58;
    if (who.female) {
        QPainterPath lips;
        lips.moveTo(h.x - 4.5, mouthY);
        lips.quadTo(QPointF(h.x, mouthY + 4.2), QPointF(h.x + 4.5, mouthY));
        lips.quadTo(QPointF(h.x, mouthY + 1.2), QPointF(h.x - 4.5, mouthY));
        p.setPen(QPen(QColor(0xa0, 0x2a, 0x3a), 0.8));
        p.setBrush(QColor(0xe0, 0x50, 0x60));
        p.drawPath(lips);
    } else {
        p.setPen(QPen(QColor(0x7a, 0x2a, 0x20), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(h.x - 5, mouthY - 3.5, 10, 6), 200 * 16, 140 * 16);
    }

    // Beards.
    const QColor beard = who.hair.darker(110);
    switch (who.beard) {
        case Beard::None:
            break;
        case Beard::Moustache: {
            p.setPen(QPen(beard.darker(150), 0.7));
            p.setBrush(beard);
            QPainterPath m;
            m.moveTo(h.x, mouthY - 3.5);
            m.cubicTo(h.x - 4, mouthY - 5, h.x - 8, mouthY - 2, h.x - 9, mouthY + 1.5);
            m.cubicTo(h.x - 6, mouthY - 1, h.x - 3, mouthY - 1.5, h.x, mouthY - 1.5);
            m.cubicTo(h.x + 3, mouthY - 1.5, h.x + 6, mouthY - 1, h.x + 9, mouthY + 1.5);
            m.cubicTo(h.x + 8, mouthY - 2, h.x + 4, mouthY - 5, h.x, mouthY - 3.5);
            p.drawPath(m);
            break;
        }
        case Beard::Full: {
            QPainterPath b = headOutline(h).intersected(polygon({{0, mouthY - 4},
                                                                 {kCard.width(), mouthY - 4},
                                                                 {kCard.width(), kCard.height()},
                                                                 {0, kCard.height()}}));
            b = b.united(ellipse(QPointF(h.x, h.y + h.ry + 2), 8, 6))
                    .subtracted(ellipse(QPointF(h.x, mouthY + 0.5), 4.5, 2.2));
            p.setPen(QPen(beard.darker(140), 0.8));
            p.setBrush(beard);
            p.drawPath(b.simplified());
            break;
        }
        case Beard::Stubble:
            p.setPen(Qt::NoPen);
            // Stubble shades the same lower-face region as the full beard, in the beard colour at
            // low alpha and with no outline.
            p.setBrush(QColor(beard.red(), beard.green(), beard.blue(), 60));
            p.drawPath(headOutline(h).intersected(polygon({{0, mouthY - 4},
                                                           {kCard.width(), mouthY - 4},
                                                           {kCard.width(), kCard.height()},
                                                           {0, kCard.height()}})));
            break;
        case Beard::Goatee:
            p.setPen(QPen(beard.darker(150), 0.7));
            p.setBrush(beard);
            // Draws a chin tuft near the bottom of the head plus a thin bar just above the mouth
            // line.
            p.drawEllipse(QPointF(h.x, h.y + h.ry - 2), 3.8, 4.2);
            p.drawRoundedRect(QRectF(h.x - 6, mouthY - 4.2, 12, 2.4), 1.2, 1.2);
            break;
    }
}

// Draws two tinted 12 by 9.6 lenses centred on the eyes, joined by a bridge between their inner
// edges. With rx 16, the bridge spans only 0.72 each side of centre.
void drawGlasses(QPainter& p, const Portrait& who, const Head& h) {
    if (who.glasses == Glasses::None) return;
    const qreal eyeY = h.y + h.ry * 0.12;
    const qreal dx = h.rx * 0.42;
    p.setPen(QPen(QColor(0x2a, 0x1a, 0x14), 1.3));
    p.setBrush(QColor(200, 230, 255, 50));
    for (int side : {-1, 1}) {
        const QRectF lens(h.x + side * dx - 6, eyeY - 4.8, 12, 9.6);
        if (who.glasses == Glasses::Round)
            p.drawEllipse(lens);
        else
            p.drawRoundedRect(lens, 2, 2);
    }
    p.drawLine(QPointF(h.x - dx + 6, eyeY - 1), QPointF(h.x + dx - 6, eyeY - 1));
}

// Pearls is handled in drawClothes, and None draws nothing.
void drawOrnament(QPainter& p, const Portrait& who, const Head& h) {
    switch (who.ornament) {
        case Ornament::Flower: {
            // Sits at the upper right of the head, with five petals 72 degrees apart around a
            // yellow centre.
            const QPointF c(h.x + h.rx * 0.9, h.y - h.ry * 0.6);
            p.setPen(QPen(QColor(0xa0, 0x10, 0x30), 0.6));
            p.setBrush(QColor(0xff, 0x6a, 0x8a));
            for (int i = 0; i < 5; ++i) {
                const qreal a = 2 * M_PI * i / 5;
                p.drawEllipse(c + QPointF(std::cos(a) * 3.4, std::sin(a) * 3.4), 3, 3);
            }
            p.setBrush(QColor(0xff, 0xe0, 0x40));
            p.drawEllipse(c, 2, 2);
            break;
        }
        case Ornament::Earrings:
            p.setPen(QPen(style::kGoldDeep, 0.6));
            p.setBrush(style::kGold);
            p.drawEllipse(QPointF(h.x - h.rx + 0.5, h.y + 8.5), 1.8, 1.8);
            p.drawEllipse(QPointF(h.x + h.rx - 0.5, h.y + 8.5), 1.8, 1.8);
            p.setBrush(QColor(0x3a, 0xc0, 0x8a));
            p.drawEllipse(QPointF(h.x - h.rx + 0.5, h.y + 12), 1.6, 2.2);
            p.drawEllipse(QPointF(h.x + h.rx - 0.5, h.y + 12), 1.6, 2.2);
            break;
        case Ornament::Ribbons:
            p.setPen(QPen(QColor(0x9a, 0x10, 0x20), 0.6));
            p.setBrush(QColor(0xe8, 0x2a, 0x3a));
            for (int side : {-1, 1}) {
                // Each bow sits 7 below a TwinBuns bun position, as two triangles meeting at c.
                const QPointF c(h.x + side * h.rx * 0.85, h.y - h.ry * 0.85 + 7);
                p.drawPath(polygon({c, c + QPointF(-5, -3), c + QPointF(-5, 3)}));
                p.drawPath(polygon({c, c + QPointF(5, -3), c + QPointF(5, 3)}));
            }
            break;
        case Ornament::Headband:
            p.setPen(QPen(QColor(0xf0, 0x50, 0x70), 2.6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(h.x - h.rx - 1, h.top() + 3, 2 * h.rx + 2, h.ry * 1.2), 20 * 16,
                      140 * 16);
            break;
        case Ornament::None:
        case Ornament::Pearls:
            break;
    }
}

void drawCard(QPainter& p, const Portrait& who) {
    const QRectF card(0, 0, kCard.width(), kCard.height());
    // The gradient is centred above the card's middle, light at the centre and darker toward the
    // corners.
    QRadialGradient back(QPointF(kCard.width() / 2, kCard.height() * 0.38), kCard.width() * 0.75);
    back.setColorAt(0, who.background.lighter(150));
    back.setColorAt(1, who.background.darker(130));
    p.fillRect(card, back);
    // Soft rays behind the figure.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // i takes the values 0, 2 and so on up to 10, giving six 15-degree wedges, one every 60
    // degrees. A radius of 80 reaches past every corner of the card from this centre, so each
    // wedge runs off the card.
    for (int i = 0; i < 12; i += 2) {
        QPainterPath ray;
        const QPointF c(kCard.width() / 2, kCard.height() * 0.42);
        // Starting at the centre makes arcTo draw a line out to the arc, and closing returns to
        // the centre, which forms a pie wedge.
        ray.moveTo(c);
        ray.arcTo(QRectF(c.x() - 80, c.y() - 80, 160, 160), i * 30.0, 15.0);
        ray.closeSubpath();
        p.drawPath(ray);
    }
}

void drawFrame(QPainter& p) {
    const QRectF card(0, 0, kCard.width(), kCard.height());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style::kGoldDeep, 3));
    // Draws three nested rectangles one unit apart: a 3-wide dark gold band over the outer edge,
    // then a light gold line and a translucent black line inside it.
    p.drawRect(card.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(QPen(style::kGoldLight, 1));
    p.drawRect(card.adjusted(2.5, 2.5, -2.5, -2.5));
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawRect(card.adjusted(3.5, 3.5, -3.5, -3.5));
}

// Draws in the 85 by 90 card coordinates and lets scale map them to the requested size, stretching
// unevenly if the aspect ratio differs. The call order below is the layering.
QImage portrait(QSize size, const Portrait& who) {
    QImage image = canvas(size);
    image.fill(style::kGoldDeep);
    QPainter p(&image);
    prepare(p);
    p.scale(size.width() / kCard.width(), size.height() / kCard.height());
    // The head is centred across the card at y 43. Women's heads are half a unit smaller on each
    // radius.
    const Head head{kCard.width() / 2, 43, who.female ? 15.5 : 16.0, who.female ? 18.5 : 19.0};
    drawCard(p, who);
    drawBackHair(p, who, head);
    drawClothes(p, who, head);
    drawFace(p, who, head);
    drawFrontHair(p, who, head);
    drawGlasses(p, who, head);
    drawOrnament(p, who, head);
    drawFrame(p);
    return image;
}

}  // namespace

void addPortraits(SpriteSet& sprites) {
    const auto& catalogue = spriteCatalogue();
    const auto& cast = portraitCast();
    // Cast entry k becomes sprite 240 + k, sized by the catalogue entry at that index, so the
    // portraits fill sprites 240 to 259.
    for (int k = 0; k < int(cast.size()); ++k)
        sprites[240 + k] = portrait(catalogue.at(240 + k), cast[k]);
}

}  // namespace artgen
