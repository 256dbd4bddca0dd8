// Hair styles of the portraits: each is a cap of hair above a hairline,
// plus the parts that fall behind the head or hang over the shoulders.
#include "ArtStyle.h"
#include "PortraitParts.h"

#include <QLinearGradient>

#include <cmath>

namespace artgen {

QPainterPath headOutline(const Head& h) {
    QPainterPath path;
    path.moveTo(h.x, h.y - h.ry);
    path.cubicTo(h.x + h.rx * 1.1, h.y - h.ry, h.x + h.rx * 1.02, h.y + h.ry * 0.3,
                 h.x + h.rx * 0.78, h.y + h.ry * 0.66);
    path.cubicTo(h.x + h.rx * 0.5, h.y + h.ry * 1.02, h.x + h.rx * 0.18, h.y + h.ry, h.x,
                 h.y + h.ry);
    path.cubicTo(h.x - h.rx * 0.18, h.y + h.ry, h.x - h.rx * 0.5, h.y + h.ry * 1.02,
                 h.x - h.rx * 0.78, h.y + h.ry * 0.66);
    path.cubicTo(h.x - h.rx * 1.02, h.y + h.ry * 0.3, h.x - h.rx * 1.1, h.y - h.ry, h.x,
                 h.y - h.ry);
    return path;
}

QPainterPath ellipse(QPointF c, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// Closing the subpath joins the last point back to the first, so callers list each corner only
// once.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

namespace {

// Fills a hair shape with a diagonal gradient across its bounding box, lighter at the top left and
// darker at the bottom right, the same upper-left light the face uses. The outline is a much
// darker shade of the hair colour. The pen and brush stay set on the painter afterwards, so later
// drawing sets its own.
void fillHair(QPainter& p, const QPainterPath& path, const QColor& hair) {
    const QRectF box = path.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomRight());
    shade.setColorAt(0, hair.lighter(150));
    shade.setColorAt(0.45, hair);
    shade.setColorAt(1, hair.darker(140));
    p.setPen(QPen(hair.darker(250), 0.9));
    p.setBrush(shade);
    p.drawPath(path);
}

// The hair cap above a hairline: an ellipse a little larger than the head,
// minus the region under the hairline points (given left to right).
QPainterPath crownAbove(const Head& h, std::initializer_list<QPointF> hairline, qreal grow = 2.5) {
    // The crown is centred 1.5 above the head centre and grown by grow on both radii, so the hair
    // stands slightly proud of the scalp outline.
    QPainterPath crown = ellipse(QPointF(h.x, h.y - 1.5), h.rx + grow, h.ry + grow);
    QPolygonF below{QList<QPointF>(hairline)};
    // Dropping both ends of the hairline below the card turns the line into a region covering
    // everything beneath it. Every hairline here starts and ends 6 beyond rx, outside even the
    // largest grown crown, so no sliver of crown survives at the sides.
    below.prepend(QPointF(below.first().x(), kCard.height() + 10));
    below.append(QPointF(below.last().x(), kCard.height() + 10));
    QPainterPath cut;
    cut.addPolygon(below);
    cut.closeSubpath();
    return crown.subtracted(cut);
}

// Builds a near-level hairline for short styles. lift sets how far above the head centre the
// temples sit, as a fraction of ry, and the middle rises a further 0.15 ry. For Crew, a lift of
// 0.4 with ry 19 puts the temples 7.6 and the centre 10.45 above the head centre.
QPainterPath shortHairline(const Head& h, qreal lift) {
    return crownAbove(h, {{h.x - h.rx - 6, h.y + 2},
                          {h.x - h.rx + 1, h.y - 1},
                          {h.x - h.rx + 4, h.y - h.ry * lift},
                          {h.x - h.rx * 0.4, h.y - h.ry * (lift + 0.12)},
                          {h.x, h.y - h.ry * (lift + 0.15)},
                          {h.x + h.rx * 0.4, h.y - h.ry * (lift + 0.12)},
                          {h.x + h.rx - 4, h.y - h.ry * lift},
                          {h.x + h.rx - 1, h.y - 1},
                          {h.x + h.rx + 6, h.y + 2}});
}

// Builds a fringe swept to one side. s mirrors every x offset, so toRight false lists the same
// shape flipped. The line peaks at 0.62 ry on the parting side and descends toward the other side,
// and depth lowers that far side. Wavy's depth of 0.2 leaves the point at 0.3 rx only 0.3 ry above
// centre, while Updo's -0.1 lifts it to 0.6 ry.
QPainterPath sweptFringe(const Head& h, bool toRight, qreal depth) {
    const qreal s = toRight ? 1 : -1;
    return crownAbove(h, {{h.x - s * (h.rx + 6), h.y + 2},
                          {h.x - s * (h.rx - 1), h.y - 2},
                          {h.x - s * (h.rx - 3), h.y - h.ry * 0.5},
                          {h.x - s * h.rx * 0.3, h.y - h.ry * 0.62},
                          {h.x + s * h.rx * 0.3, h.y - h.ry * (0.5 - depth)},
                          {h.x + s * (h.rx - 2), h.y - h.ry * (0.2 - depth)},
                          {h.x + s * (h.rx + 6), h.y + 4}});
}

// Builds a blunt fringe whose edge sits level times ry above the head centre, with the side hair
// hanging sideDrop below centre. LongStraight's 30 carries the side hair well below the face,
// while 2 stops it near the centre line.
QPainterPath bangs(const Head& h, qreal level, qreal sideDrop) {
    QList<QPointF> line{{h.x - h.rx - 6, h.y + sideDrop}, {h.x - h.rx + 1.5, h.y + sideDrop}};
    // Blunt fringe with small notches between locks.
    const int locks = 6;
    for (int i = 0; i <= locks; ++i) {
        // Places seven points evenly from 2 inside the left edge to 2 inside the right. Odd points
        // rise by 1.5 and even ones drop by 1, which gives the notched edge. With rx 15.5 the
        // points are 4.5 apart.
        const qreal x = h.x - h.rx + 2 + (2 * h.rx - 4) * i / locks;
        line.append({x, h.y - h.ry * level + (i % 2 ? -1.5 : 1.0)});
    }
    line.append({h.x + h.rx - 1.5, h.y + sideDrop});
    line.append({h.x + h.rx + 6, h.y + sideDrop});
    QPolygonF below(line);
    below.prepend(QPointF(below.first().x(), kCard.height() + 10));
    below.append(QPointF(below.last().x(), kCard.height() + 10));
    // Performs the same subtraction as crownAbove with grow fixed at 3, but against the notched
    // line built here.
    QPainterPath crown = ellipse(QPointF(h.x, h.y - 1.5), h.rx + 3, h.ry + 3);
    QPainterPath cut;
    cut.addPolygon(below);
    cut.closeSubpath();
    return crown.subtracted(cut);
}

// Hair that falls behind the head and shoulders.
void drawBraids(QPainter& p, const Portrait& who, const Head& h) {
    for (int side : {-1, 1}) {
        const qreal x = h.x + side * (h.rx + 1);
        for (int i = 0; i < 5; ++i) {
            const QPainterPath link =
                ellipse(QPointF(x + side * i * 0.6, h.y + 4 + i * 7.5), 4.2, 5);
            fillHair(p, link, who.hair);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0x3a, 0x5a));
        p.drawEllipse(QPointF(x + side * 3, h.y + 42), 3, 2.2);
    }
}

}  // namespace

// Collects the hair behind the head into one path. portrait calls this before the clothes and
// face, so the neck, body and head cover whatever overlaps it. Styles with nothing behind return
// without drawing. simplified merges overlapping pieces, such as Wavy's crown and eight curls, so
// fillHair outlines only their union.
void drawBackHair(QPainter& p, const Portrait& who, const Head& h) {
    QPainterPath back;
    switch (who.style) {
        case Hair::LongStraight:
            back.addRoundedRect(QRectF(h.x - h.rx - 6, h.y - h.ry * 0.7, 2 * h.rx + 12, 44), 9, 9);
            break;
        case Hair::Wavy:
            // Loose curls piled either side of the face down to the shoulders.
            back.addEllipse(QPointF(h.x, h.y - 4), h.rx + 7, h.ry + 6);
            // The curls alternate 2.5 in and out as they step 8 down each side.
            for (int side : {-1, 1})
                for (int i = 0; i < 4; ++i)
                    back.addEllipse(
                        QPointF(h.x + side * (h.rx + 3 + (i % 2) * 2.5), h.y + 2 + i * 8), 6.5, 6);
            break;
        case Hair::Bob:
            back.addRoundedRect(
                QRectF(h.x - h.rx - 5, h.y - h.ry * 0.6, 2 * h.rx + 10, h.ry * 1.6 + 2), 8, 8);
            break;
        case Hair::Ponytail:
            // Draws a closed teardrop from the top of the crown out past the right side and down
            // to 30 below centre, returning along an inner curve.
            back.moveTo(h.x + h.rx * 0.6, h.y - h.ry * 0.9);
            back.cubicTo(h.x + h.rx + 16, h.y - h.ry * 0.6, h.x + h.rx + 14, h.y + 14,
                         h.x + h.rx + 6, h.y + 30);
            back.cubicTo(h.x + h.rx + 4, h.y + 14, h.x + h.rx - 2, h.y, h.x + h.rx - 4,
                         h.y - h.ry * 0.3);
            back.closeSubpath();
            break;
        case Hair::TwinBuns:
            back.addEllipse(QPointF(h.x - h.rx * 0.85, h.y - h.ry * 0.85), 7.5, 7.5);
            back.addEllipse(QPointF(h.x + h.rx * 0.85, h.y - h.ry * 0.85), 7.5, 7.5);
            break;
        case Hair::Updo:
            back.addEllipse(QPointF(h.x + 3, h.top() - 3), 9, 7.5);
            break;
        case Hair::Topknot:
            back.addEllipse(QPointF(h.x, h.top() - 4), 6.5, 6);
            break;
        case Hair::Balding:
            // Places two tall tufts near the head's sides. The face is drawn later and covers
            // their inner halves, leaving hair only at the edges.
            back.addEllipse(QPointF(h.x - h.rx + 0.5, h.y - 3), 5, 9);
            back.addEllipse(QPointF(h.x + h.rx - 0.5, h.y - 3), 5, 9);
            break;
        default:
            return;
    }
    fillHair(p, back.simplified(), who.hair);
}

// Handles every Hair value. Only Balding leaves the path empty, which skips the fill. Shine,
// braids, the updo pin and the cap are then layered on in that order.
void drawFrontHair(QPainter& p, const Portrait& who, const Head& h) {
    QPainterPath hair;
    switch (who.style) {
        case Hair::Crew:
            hair = shortHairline(h, 0.4);
            break;
        case Hair::SidePart:
            hair = sweptFringe(h, true, 0.05);
            break;
        case Hair::Spiky: {
            hair = shortHairline(h, 0.38);
            for (int i = 0; i < 7; ++i) {
                // Fans seven spikes from 1.1 pi to 1.9 pi. Because y points down, those angles lie
                // above the centre. Each spike is a triangle whose base sits just inside the scalp
                // and whose tip reaches 9 beyond rx. side runs perpendicular to the spike, giving
                // each base a width of 10.
                const qreal a = M_PI * (1.1 + 0.8 * i / 6.0);
                const QPointF base(h.x + std::cos(a) * (h.rx - 1),
                                   h.y - 2 + std::sin(a) * (h.ry - 1));
                const QPointF tip(h.x + std::cos(a) * (h.rx + 9),
                                  h.y - 2 + std::sin(a) * (h.ry + 8));
                const QPointF side(-std::sin(a) * 5, std::cos(a) * 5);
                hair = hair.united(polygon({base - side, tip, base + side}));
            }
            break;
        }
        case Hair::Curly: {
            hair = shortHairline(h, 0.42);
            for (int i = 0; i < 11; ++i) {
                // Places eleven circles of radius 6 from 0.95 pi to 2.05 pi, just past horizontal
                // on both sides, and merges them into the cap one at a time.
                const qreal a = M_PI * (0.95 + 1.1 * i / 10.0);
                hair = hair.united(ellipse(
                    QPointF(h.x + std::cos(a) * (h.rx + 2), h.y - 3 + std::sin(a) * (h.ry + 1)), 6,
                    6));
            }
            break;
        }
        case Hair::Balding:
            break;
        case Hair::Cap:
            hair = shortHairline(h, 0.2);
            break;
        case Hair::Topknot:
            hair = shortHairline(h, 0.62);
            break;
        case Hair::Shaggy: {
            // Shaggy uses a jagged hairline of its own, with locks dipping to 0.18 ry above
            // centre, and a larger grow of 3.5.
            hair = crownAbove(h,
                              {{h.x - h.rx - 6, h.y + 8},
                               {h.x - h.rx + 2, h.y + 6},
                               {h.x - h.rx + 3, h.y - h.ry * 0.3},
                               {h.x - h.rx * 0.5, h.y - h.ry * 0.18},
                               {h.x - h.rx * 0.2, h.y - h.ry * 0.42},
                               {h.x + h.rx * 0.15, h.y - h.ry * 0.22},
                               {h.x + h.rx * 0.5, h.y - h.ry * 0.45},
                               {h.x + h.rx - 3, h.y - h.ry * 0.25},
                               {h.x + h.rx - 2, h.y + 6},
                               {h.x + h.rx + 6, h.y + 8}},
                              3.5);
            break;
        }
        case Hair::LongStraight:
            hair = bangs(h, 0.32, 30);
            break;
        case Hair::Bob:
            hair = bangs(h, 0.36, 14);
            break;
        case Hair::TwinBuns:
        case Hair::Braids:
            hair = bangs(h, 0.4, 2);
            break;
        case Hair::Ponytail:
            hair = sweptFringe(h, false, 0.12);
            break;
        case Hair::Updo:
            hair = sweptFringe(h, true, -0.1);
            break;
        case Hair::Wavy:
            hair = sweptFringe(h, true, 0.2);
            break;
        case Hair::Pixie:
            hair = sweptFringe(h, false, 0.22);
            break;
    }
    // simplified removes the internal edges left by united, so only the outer outline gets
    // stroked.
    if (!hair.isEmpty()) fillHair(p, hair.simplified(), who.hair);

    // A few strands of shine.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (who.style != Hair::Balding) {
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock, so
        // these are short strokes across the upper left of the crown.
        p.drawArc(QRectF(h.x - h.rx * 0.7, h.top() + 1, h.rx * 0.9, h.ry * 0.7), 100 * 16, 50 * 16);
        p.drawArc(QRectF(h.x - h.rx * 0.5, h.top() + 3, h.rx * 0.9, h.ry * 0.7), 95 * 16, 40 * 16);
    }

    if (who.style == Hair::Braids) drawBraids(p, who, h);
    if (who.style == Hair::Updo) {
        // A gold pin through the bun.
        p.setPen(QPen(style::kGold, 1.4, Qt::SolidLine, Qt::RoundCap));
        // The pin runs from above the left of the crown down to the right, passing through the bun
        // that drawBackHair placed 3 right of centre, and ends in a bead.
        p.drawLine(QPointF(h.x - 8, h.top() - 7), QPointF(h.x + 16, h.top() + 1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe0, 0x28, 0x30));
        p.drawEllipse(QPointF(h.x + 16, h.top() + 1), 2, 2);
    }
    if (who.style == Hair::Cap) {
        const QColor cap(0xd8, 0x2a, 0x2a);
        QPainterPath dome = crownAbove(
            h, {{h.x - h.rx - 6, h.y - h.ry * 0.3}, {h.x + h.rx + 6, h.y - h.ry * 0.3}}, 3.5);
        QLinearGradient fill(0, h.top() - 4, 0, h.y - h.ry * 0.3);
        fill.setColorAt(0, cap.lighter(140));
        fill.setColorAt(1, cap.darker(120));
        p.setPen(QPen(cap.darker(220), 0.9));
        p.setBrush(fill);
        p.drawPath(dome);
        p.setBrush(cap.darker(140));
        p.drawEllipse(QPointF(h.x, h.y - h.ry * 0.3), h.rx + 6, 4.5);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // A button on top and a white arc on the front panel finish the cap.
        p.drawEllipse(QPointF(h.x, h.top() - 2.5), 1.8, 1.8);
        p.setPen(QPen(Qt::white, 1.3));
        p.drawArc(QRectF(h.x - 5, h.top() + 4, 10, 8), 0, 180 * 16);
    }
}

}  // namespace artgen
