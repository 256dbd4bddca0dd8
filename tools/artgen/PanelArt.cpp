// The table's information panels: caption plaques, the stake frame, the
// countdown clock, the logo and the location strip.
#include "Families.h"
#include "Ornament.h"

#include <QRadialGradient>

namespace artgen {

void drawPlaque(QPainter& p, const QRectF& rect, qreal radius) {
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, style::kLacquerLight);
    fill.setColorAt(1, style::kLacquerDark);
    p.setPen(QPen(QColor(0, 0, 0, 170), 1));
    p.setBrush(fill);
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(style::kGold, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(2, 2, -2, -2), radius - 1.5, radius - 1.5);
    p.setPen(QPen(QColor(255, 240, 190, 60), 1));
    p.drawLine(rect.topLeft() + QPointF(radius, 4), rect.topRight() + QPointF(-radius, 4));
}

void drawGoldCaption(QPainter& p, const QString& text, const QRectF& box, qreal maxPixels) {
    const QFont font = fittedFont(text, box.size(), maxPixels);
    const QPainterPath path = captionPath(text, font, box.center());
    QLinearGradient gold(0, box.top(), 0, box.bottom());
    gold.setColorAt(0.2, style::kGoldLight);
    gold.setColorAt(0.8, style::kGold);
    p.save();
    p.setPen(QPen(style::kLacquerDark, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(path);
    p.restore();
}

// The text box, inset 13 and 7, leaves 65 x 21 for text of at most 18 pixels.
QImage captionPlaque(const QString& text) {
    const QSize size(91, 35);
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const QRectF rect(0, 0, size.width(), size.height());
    drawPlaque(p, rect, 9);
    // Gold gems at mid height, 8.5 pixels in from each end, clear of the text box.
    for (qreal x : {8.5, size.width() - 8.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(style::kGold);
        p.drawEllipse(QPointF(x, size.height() / 2.0), 1.8, 1.8);
    }
    drawGoldCaption(p, text, rect.adjusted(13, 7, -13, -7), 18);
    return image;
}

namespace {

// The same 91 x 35 size as the caption plaques but with no text: an outer lacquer frame, then a
// dark glass inset 3 pixels, with a shine fading down over its upper half.
QImage stakeFrame() {
    const QSize size(91, 35);
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const QRectF rect(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(QPen(style::kGoldDeep, 1));
    p.setBrush(style::kLacquer);
    p.drawRoundedRect(rect, 7, 7);
    const QRectF glass = rect.adjusted(3, 3, -3, -3);
    QLinearGradient inset(glass.topLeft(), glass.bottomLeft());
    inset.setColorAt(0, QColor(0x06, 0x04, 0x04));
    inset.setColorAt(1, QColor(0x2a, 0x16, 0x10));
    p.setPen(QPen(style::kGold, 1.2));
    p.setBrush(inset);
    p.drawRoundedRect(glass, 5, 5);
    QLinearGradient shine(glass.topLeft(), QPointF(glass.left(), glass.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 50));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The shine's bottom edge is pulled up by half the glass height, so it ends near the glass's
    // middle, where its gradient reaches zero.
    p.drawRoundedRect(glass.adjusted(2, 1.5, -2, -glass.height() / 2), 4, 4);
    return image;
}

// The clock: a small alarm-clock face and the word "time" on the left, a
// dark window on the right where the countdown digits are written.
QImage clock() {
    const QSize size(81, 38);
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    drawPlaque(p, QRectF(0, 0, size.width(), size.height()), 10);

    // The face's centre; the two bells, 6 to each side and 8 up, are drawn first so that the face
    // covers their lower halves.
    const QPointF c(14, 19.5);
    p.setPen(QPen(style::kGoldDeep, 1));
    p.setBrush(style::kGold);
    p.drawEllipse(c + QPointF(-6, -8), 3, 3);
    p.drawEllipse(c + QPointF(6, -8), 3, 3);
    QRadialGradient face(c - QPointF(2, 2), 10);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xf0, 0xe2, 0xc0));
    p.setPen(QPen(style::kGold, 1.8));
    p.setBrush(face);
    p.drawEllipse(c, 8, 8);
    // Two hands from the centre: one 5 straight up, and a shorter one to the right and slightly
    // down.
    p.setPen(QPen(style::kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -5));
    p.drawLine(c, c + QPointF(3.5, 1.5));

    // The caption box ends at x = 45, just before the digit window begins at 46.5.
    drawGoldCaption(p, QStringLiteral("时间"), QRectF(23, 9, 22, 20), 13);

    // A 31 x 31 window from x = 46.5 to 77.5, leaving 3.5 to the plaque's right edge.
    const QRectF window(46.5, 3.5, 31, 31);
    QLinearGradient inset(window.topLeft(), window.bottomLeft());
    inset.setColorAt(0, QColor(0x06, 0x04, 0x04));
    inset.setColorAt(1, QColor(0x3a, 0x12, 0x10));
    p.setPen(QPen(style::kGold, 1.2));
    p.setBrush(inset);
    p.drawRoundedRect(window, 7, 7);
    return image;
}

// The emblem: a kestrel in flight on a red medallion with the game's name.
QPainterPath kestrel(QPointF c, qreal s) {
    QPainterPath bird;
    // Maps kestrel units to picture coordinates, scaled by s about c with y growing downwards: the
    // wings span 60 units (x = -30 to 30), the beak tip is at y = -12.5 and the tail reaches 16.
    auto at = [&](qreal x, qreal y) { return QPointF(c.x() + x * s, c.y() + y * s); };
    bird.moveTo(at(0, -9));  // head
    bird.cubicTo(at(3, -10), at(5, -7), at(4, -4));
    bird.cubicTo(at(10, -8), at(20, -12), at(30, -6));  // right wing leading edge
    bird.cubicTo(at(22, -3), at(16, 0), at(8, 2));      // right wing feathers
    bird.cubicTo(at(7, 6), at(6, 10), at(7, 16));       // tail right
    bird.lineTo(at(0, 13));
    bird.lineTo(at(-7, 16));
    bird.cubicTo(at(-6, 10), at(-7, 6), at(-8, 2));       // tail left
    bird.cubicTo(at(-16, 0), at(-22, -3), at(-30, -6));   // left wing feathers
    bird.cubicTo(at(-20, -12), at(-10, -8), at(-4, -4));  // left wing leading edge
    bird.cubicTo(at(-5, -7), at(-3, -10), at(0, -9));
    bird.closeSubpath();
    // Beak.
    bird.moveTo(at(-1.5, -8));
    bird.lineTo(at(0, -12.5));
    bird.lineTo(at(1.5, -8));
    bird.closeSubpath();
    return bird.simplified();
}

void drawEmblem(QPainter& p, QSizeF size, bool withName) {
    const QPointF c(size.width() / 2, size.height() / 2);
    // One unit less than half the shorter side leaves room for the 1-wide outer pen: r is 39 for
    // the 82 x 80 logo and 15 for the 32 x 32 icon.
    const qreal r = qMin(size.width(), size.height()) / 2 - 1;
    QRadialGradient ring(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    ring.setColorAt(0, style::kGoldLight);
    ring.setColorAt(0.6, style::kGold);
    ring.setColorAt(1, style::kGoldDeep);
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x08), 1));
    p.setBrush(ring);
    p.drawEllipse(c, r, r);
    QRadialGradient lacquer(c - QPointF(r * 0.25, r * 0.35), r);
    lacquer.setColorAt(0, QColor(0xe8, 0x3a, 0x30));
    lacquer.setColorAt(1, QColor(0x7a, 0x0c, 0x10));
    p.setPen(QPen(style::kGoldDeep, 1));
    p.setBrush(lacquer);
    p.drawEllipse(c, r * 0.84, r * 0.84);
    p.setPen(QPen(QColor(255, 230, 160, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.76, r * 0.76);

    // With the name, the bird moves up 0.16 r and shrinks to leave room for the text below: the
    // logo's scale of 0.819 per unit makes the 60-unit wingspan about 49 pixels, and the icon's
    // 0.375 makes it 22.5.
    const QPointF birdAt = withName ? c + QPointF(0, -r * 0.16) : c;
    QLinearGradient gold(birdAt - QPointF(0, r * 0.5), birdAt + QPointF(0, r * 0.5));
    gold.setColorAt(0, style::kGoldLight);
    gold.setColorAt(1, style::kGold);
    // The outline width follows r but never drops below 0.6: the icon's r of 15 would give 0.375,
    // so it gets 0.6.
    p.setPen(QPen(QColor(0x5a, 0x10, 0x08), qMax<qreal>(0.6, r * 0.025)));
    p.setBrush(gold);
    p.drawPath(kestrel(birdAt, r * (withName ? 0.021 : 0.025)));
    if (withName) {
        // The name's size is 0.3 r, which is 11.7 for the logo and rounds to 12 pixels in
        // captionFont.
        const QFont font = captionFont(r * 0.3, QFont::Black);
        drawOutlinedCaption(p,
                            captionPath(QStringLiteral("KESTRA"), font, c + QPointF(0, r * 0.42)),
                            style::kGoldLight, QColor(0x5a, 0x08, 0x08), 1.2);
    }
}

QImage logo() {
    QImage image = blankImage(QSize(82, 80));
    QPainter p(&image);
    prepare(p);
    drawEmblem(p, QSizeF(82, 80), true);
    return image;
}

QImage icon() {
    QImage image = blankImage(QSize(32, 32));
    QPainter p(&image);
    prepare(p);
    drawEmblem(p, QSizeF(32, 32), false);
    return image;
}

// The strip under the quick-phrase buttons: a pocket on the left for the
// two buttons, a map pin, and a dark field for the location text.
QImage locationStrip() {
    const QSize size(394, 39);
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    drawPlaque(p, QRectF(0, 0, size.width(), size.height()), 10);
    // The pocket for the two buttons, 65 wide from x = 5.
    const QRectF pocket(5, 3.5, 65, 32);
    p.setPen(QPen(QColor(style::kGold.red(), style::kGold.green(), style::kGold.blue(), 160), 1));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(pocket, 6, 6);

    const QPointF pin(104, 17);
    QPainterPath drop;
    // A teardrop with its point 13 below the pin's centre and its rounded top 8 above; the white
    // dot sits 1.5 above the centre.
    drop.moveTo(pin + QPointF(0, 13));
    drop.cubicTo(pin + QPointF(-9, 2), pin + QPointF(-7, -8), pin + QPointF(0, -8));
    drop.cubicTo(pin + QPointF(7, -8), pin + QPointF(9, 2), pin + QPointF(0, 13));
    QLinearGradient red(pin - QPointF(6, 8), pin + QPointF(6, 8));
    red.setColorAt(0, QColor(0xff, 0x6a, 0x50));
    red.setColorAt(1, QColor(0xa0, 0x10, 0x10));
    p.setPen(QPen(QColor(0x4a, 0x04, 0x04), 1));
    p.setBrush(red);
    p.drawPath(drop);
    p.setBrush(Qt::white);
    p.drawEllipse(pin - QPointF(0, 1.5), 2.8, 2.8);

    // The text field runs from x = 120 to 7 pixels short of the right edge.
    const QRectF field(120, 7, size.width() - 127, 25);
    QLinearGradient inset(field.topLeft(), field.bottomLeft());
    inset.setColorAt(0, style::kInset);
    inset.setColorAt(1, style::kLacquerDark.lighter(150));
    p.setPen(QPen(style::kGoldDeep, 1));
    p.setBrush(inset);
    p.drawRoundedRect(field, 6, 6);
    return image;
}

}  // namespace

void drawAppIcon(QPainter& p, qreal size) {
    prepare(p);
    // Scales the painter so that the 32-unit emblem fills size, pen widths included; this
    // transform and prepare's render hints stay on the caller's painter after the call returns.
    p.scale(size / kAppIconUnits, size / kAppIconUnits);
    drawEmblem(p, QSizeF(kAppIconUnits, kAppIconUnits), false);
}

// Nine design pictures keyed by file name, each assignment replacing any earlier picture under
// that name; the four captions share one plaque design and differ only in their text.
void addPanelArt(DesignSet& design) {
    design["caption_stake.png"] = captionPlaque(QStringLiteral("本次押注"));
    design["caption_pool.png"] = captionPlaque(QStringLiteral("彩池金币"));
    design["caption_max.png"] = captionPlaque(QStringLiteral("最大押注"));
    design["caption_details.png"] = captionPlaque(QStringLiteral("本局明细"));
    design["stake_frame.png"] = stakeFrame();
    design["time.png"] = clock();
    design["logo.png"] = logo();
    design["icon.png"] = icon();
    design["location.png"] = locationStrip();
}

}  // namespace artgen
