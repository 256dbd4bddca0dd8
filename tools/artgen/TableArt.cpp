// The table surfaces (green, blue, and the reduced green one) and the top
// and bottom bars. The bars carry recessed wells where the layout puts the
// portraits, name labels, message lines, chat box and logo.
#include "Families.h"
#include "Ornament.h"

#include <QRadialGradient>

namespace artgen {

using style::FeltColours;

// A square-spiral fret, the corner ornament of the table's rim.
void drawFret(QPainter& p, QPointF corner, qreal unit, int xDir, int yDir) {
    // The path walks nine points of a square spiral, each scaled by unit and mirrored by xDir and
    // yDir, so one shape serves all four corners. With unit 6 the outer turn is 24 by 24 and the
    // spiral ends 12 in from the corner on both axes. The path is left open, so callers set the
    // pen and clear the brush first.
    QPainterPath fret;
    const qreal u = unit;
    const QPointF pts[] = {{0, 4 * u}, {0, 0},     {4 * u, 0},     {4 * u, 3 * u}, {u, 3 * u},
                           {u, u},     {3 * u, u}, {3 * u, 2 * u}, {2 * u, 2 * u}};
    for (int i = 0; i < int(std::size(pts)); ++i) {
        const QPointF pt(corner.x() + xDir * pts[i].x(), corner.y() + yDir * pts[i].y());
        i ? fret.lineTo(pt) : fret.moveTo(pt);
    }
    p.drawPath(fret);
}

namespace {

// Paints in kTableSize coordinates; table() scales the painter so the same drawing fills a smaller
// size.
void drawFelt(QPainter& p, const FeltColours& felt) {
    const QSize size = style::kTableSize;
    QRadialGradient base(QPointF(size.width() / 2.0, size.height() * 0.47), size.width() * 0.7);
    base.setColorAt(0, felt.centre.darker(115));
    base.setColorAt(1, felt.edge);
    p.fillRect(QRect(QPoint(0, 0), size), base);

    // The playing field: lighter felt under a soft spotlight, inside a
    // dark cushion with a gold inlay line and fret corners.
    const QRectF field(28, 98, size.width() - 56, 548);
    // The 10-pixel dark stroke is centred on the field's edge, and the fill below covers its inner
    // half. Only a 5-pixel shadow ring stays outside, which forms the cushion.
    p.setPen(QPen(QColor(0, 0, 0, 90), 10));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(field, 90, 90);
    QRadialGradient light(QPointF(size.width() / 2.0, field.center().y() - 20),
                          field.width() * 0.62);
    light.setColorAt(0, felt.centre.lighter(112));
    light.setColorAt(0.6, felt.centre);
    light.setColorAt(1, mix(felt.centre, felt.edge, 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRoundedRect(field, 90, 90);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(style::kGold.red(), style::kGold.green(), style::kGold.blue(), 170), 2));
    // Each inset line shrinks the corner radius by its inset (90 - 6 = 84, 90 - 12 = 78), so the
    // curves stay concentric with the field's.
    p.drawRoundedRect(field.adjusted(6, 6, -6, -6), 84, 84);
    p.setPen(QPen(QColor(felt.ring.red(), felt.ring.green(), felt.ring.blue(), 70), 1));
    p.drawRoundedRect(field.adjusted(12, 12, -12, -12), 78, 78);

    p.setPen(QPen(QColor(style::kGold.red(), style::kGold.green(), style::kGold.blue(), 110), 2));
    const qreal u = 6;
    const qreal inset = 52;
    // The frets sit 52 in from the field's sides and 24 from its top and bottom, mirrored so each
    // one grows towards the middle.
    drawFret(p, field.topLeft() + QPointF(inset, 24), u, 1, 1);
    drawFret(p, field.topRight() + QPointF(-inset, 24), u, -1, 1);
    drawFret(p, field.bottomLeft() + QPointF(inset, -24), u, 1, -1);
    drawFret(p, field.bottomRight() + QPointF(-inset, -24), u, -1, -1);

    // The pool's medallion: a faint rosette under the coins.
    const QPointF c = style::kPoolCentre;
    QRadialGradient pool(c, 150);
    pool.setColorAt(0, QColor(255, 255, 255, 26));
    pool.setColorAt(0.8, QColor(255, 255, 255, 10));
    pool.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(pool);
    p.drawEllipse(c, 150, 150);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(felt.ring.red(), felt.ring.green(), felt.ring.blue(), 80), 1.5));
    p.drawEllipse(c, 136, 136);
    p.drawEllipse(c, 128, 128);
    p.setPen(QPen(QColor(felt.ring.red(), felt.ring.green(), felt.ring.blue(), 45), 1.2));
    // Sixteen turns of 22.5 degrees close the full circle. Each ellipse is centred 76 above the
    // centre with a half-height of 50, so its petal spans 26 to 126 out and stays inside the 128
    // ring.
    for (int i = 0; i < 16; ++i) {
        p.save();
        p.translate(c);
        p.rotate(22.5 * i);
        p.drawEllipse(QPointF(0, -76), 22, 50);
        p.restore();
    }
    const QFont font = captionFont(26, QFont::Bold, style::kSerifFamily);
    const QColor ink(felt.ring.red(), felt.ring.green(), felt.ring.blue(), 70);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(captionPath(QStringLiteral("彩池"), font, c));
}

}  // namespace

// Felt grain: each pixel lightened or darkened by one step, picked by a
// hash of its position so every run draws the same cloth.
void addGrain(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        // The scan line is read as 32-bit pixels; the callers here pass Format_RGB32 images.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A hash of the position, not a random generator, picks the shift, so the grain is
            // identical on every run.
            quint32 h = quint32(x) * 73856093u ^ quint32(y) * 19349663u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            // A quarter of the pixels go a step darker, a quarter a step lighter.
            const int pick = int(h % 4);
            if (pick > 1) continue;
            // Remainder 0 darkens by 3, remainder 1 lightens by 3, and 2 and 3 were skipped above.
            // qBound clamps, so a channel at 254 goes to 255 rather than wrapping.
            const int delta = pick ? 3 : -3;
            auto shift = [delta](int c) { return qBound(0, c + delta, 255); };
            line[x] = qRgb(shift(qRed(line[x])), shift(qGreen(line[x])), shift(qBlue(line[x])));
        }
    }
}

namespace {

QImage table(QSize size, const FeltColours& felt) {
    QImage image = canvas(size, QImage::Format_RGB32);
    {
        // The painter lives in its own block so it has finished with the image before addGrain
        // edits the pixels directly. The grain is added after scaling, at the output's own pixel
        // size.
        QPainter p(&image);
        prepare(p);
        p.scale(size.width() / qreal(style::kTableSize.width()),
                size.height() / qreal(style::kTableSize.height()));
        drawFelt(p, felt);
    }
    addGrain(image);
    return image;
}

}  // namespace

// Lacquered wood: vertical gradient with faint horizontal grain.
void drawLacquer(QPainter& p, const QRectF& rect, bool lightOnTop) {
    QLinearGradient wood(rect.topLeft(), rect.bottomLeft());
    wood.setColorAt(0, lightOnTop ? style::kLacquerLight : style::kLacquerDark);
    wood.setColorAt(0.5, style::kLacquer);
    wood.setColorAt(1, lightOnTop ? style::kLacquerDark : style::kLacquerLight);
    p.fillRect(rect, wood);
    // Grain lines run every 4 pixels from 3 below the top. Their alpha, 8 + (y * 37 % 11), stays
    // within 8 to 18 and depends on the absolute row: y = 3 gives 111 % 11 = 1, so alpha 9.
    for (int y = int(rect.top()) + 3; y < rect.bottom(); y += 4) {
        const int alpha = 8 + (y * 37 % 11);
        p.setPen(QPen(QColor(0, 0, 0, alpha), 1));
        p.drawLine(QPointF(rect.left(), y + 0.5), QPointF(rect.right(), y + 0.5));
    }
}

void drawGoldRule(QPainter& p, qreal y, qreal width) {
    // A 3-pixel band centred on y, light above and deep below, reaching from x = 0 to width.
    QLinearGradient gold(0, y - 1.5, 0, y + 1.5);
    gold.setColorAt(0, style::kGoldLight);
    gold.setColorAt(1, style::kGoldDeep);
    p.fillRect(QRectF(0, y - 1.5, width, 3), gold);
}

// A recessed well with a thin gold lip.
void drawWell(QPainter& p, const QRectF& rect, qreal radius) {
    QLinearGradient inset(rect.topLeft(), rect.bottomLeft());
    inset.setColorAt(0, style::kInset);
    inset.setColorAt(1, style::kLacquerDark.lighter(140));
    p.setPen(QPen(QColor(style::kGold.red(), style::kGold.green(), style::kGold.blue(), 200), 1.2));
    p.setBrush(inset);
    p.drawRoundedRect(rect, radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(rect.topLeft() + QPointF(radius, 2), rect.topRight() + QPointF(-radius, 2));
}

void drawDiamond(QPainter& p, QPointF c, qreal r) {
    QPolygonF gem{{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
    QLinearGradient gold(c - QPointF(r, r), c + QPointF(r, r));
    gold.setColorAt(0, style::kGoldLight);
    gold.setColorAt(1, style::kGoldDeep);
    p.setPen(QPen(style::kLacquerDark, 1));
    p.setBrush(gold);
    p.drawPolygon(gem);
}

namespace {

QImage topBar() {
    const QSize size(style::kTableSize.width(), style::kTopBarHeight);
    QImage image = canvas(size);
    // Starting transparent keeps the 4-pixel shadow strip at the bottom translucent over whatever
    // lies beneath the bar.
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    drawLacquer(p, QRectF(0, 0, size.width(), size.height() - 4), true);
    // The rule spans height - 7 to height - 4. It covers the lacquer's last 3 pixels and ends
    // where the shadow strip begins.
    drawGoldRule(p, size.height() - 5.5, size.width());
    p.fillRect(QRectF(0, size.height() - 4, size.width(), 4), QColor(0, 0, 0, 110));

    // Three seat plaques at the same left edges where tablePreview places its 70 x 62 portrait
    // sprites. Each plaque is 334 wide, starting at left - 5.
    for (int left : {7, 350, 693}) {
        // Seat plaque: portrait well, a gold gem, and the well for name,
        // coins and level.
        QLinearGradient plaque(0, 5, 0, 82);
        plaque.setColorAt(0, style::kLacquerLight.lighter(115));
        plaque.setColorAt(1, style::kLacquer);
        p.setPen(QPen(style::kGoldDeep, 1.2));
        p.setBrush(plaque);
        p.drawRoundedRect(QRectF(left - 5, 6, 334, 74), 10, 10);
        drawWell(p, QRectF(left - 2.5, 12.5, 75, 67), 4);
        drawWell(p, QRectF(left + 150, 11, 174, 68), 7);
        drawDiamond(p, QPointF(left + 112, 45), 7);
        drawDiamond(p, QPointF(left + 94, 45), 3.5);
        drawDiamond(p, QPointF(left + 130, 45), 3.5);
    }
    return image;
}

QImage bottomBar() {
    const QSize size(style::kTableSize.width(), style::kBottomBarHeight);
    QImage image = canvas(size);
    image.fill(Qt::transparent);
    QPainter p(&image);
    prepare(p);
    p.fillRect(QRectF(0, 0, size.width(), 5), QColor(0, 0, 0, 110));
    // The lacquer starts at 4, inside the shadow strip. The gold rule, spanning 4 to 7, covers
    // that join.
    drawLacquer(p, QRectF(0, 4, size.width(), size.height() - 4), false);
    drawGoldRule(p, 5.5, size.width());

    drawWell(p, QRectF(6.5, 14, 92, 97), 5);   // own portrait
    drawWell(p, QRectF(174, 43, 130, 70), 7);  // name, coins, level
    drawWell(p, QRectF(306, 41, 320, 74), 7);  // messages, chat, send
    drawWell(p, QRectF(640, 44, 282, 70), 9);  // button row
    drawWell(p, QRectF(932, 26, 90, 88), 8);   // logo
    drawDiamond(p, QPointF(140, 27), 6);
    drawDiamond(p, QPointF(926, 80), 3);
    return image;
}

}  // namespace

// The reduced table reuses the green felt drawing, scaled down by table().
void addTableArt(DesignSet& design) {
    design["table_green.png"] = table(style::kTableSize, style::kGreenFelt);
    design["table_blue.png"] = table(style::kTableSize, style::kBlueFelt);
    design["table_small.png"] = table(style::kReducedTableSize, style::kGreenFelt);
    design["bar_top.png"] = topBar();
    design["bar_bottom.png"] = bottomBar();
}

}  // namespace artgen
