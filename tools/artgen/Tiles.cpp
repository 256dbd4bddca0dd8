// Tiles: the four face-down views and a face for every tile code at every
// screen position. A tile is drawn as a block: its top surface, and its
// thickness swept towards the viewer (down, and sideways for the side seats).
#include "Catalogue.h"
#include "Families.h"
#include "Paint.h"

#include <QRadialGradient>

namespace artgen {
namespace {

// How one sprite shows its tile: the top surface inside the sprite, the
// direction the thickness shows in, and the turn of the face's content so
// that its foot points at the seat that owns it.
struct TileView {
    QRectF top;
    QPointF depth;
    qreal turn;  // degrees, clockwise
};

const TileView kFaceViews[4] = {
    {{0.5, 0.5, 49, 46}, {0, 11}, 0},   // bottom seat: large, upright
    {{9.5, 0.5, 49, 37}, {-9, 8}, 90},  // left seat: lying, foot to the left
    {{0.5, 0.5, 33, 29}, {0, 7}, 0},    // top seat: small, upright
    {{0.5, 0.5, 49, 37}, {9, 8}, -90},  // right seat: lying, foot to the right
};

struct BackItem {
    int id;
    TileView view;
};
const BackItem kBacks[] = {
    {400, {{0.5, 0.5, 37, 45}, {0, 10}, 0}},
    {401, {{8.5, 0.5, 41, 35}, {-8, 8}, 90}},
    {402, {{0.5, 0.5, 32, 29}, {0, 7}, 0}},
    {403, {{0.5, 0.5, 41, 35}, {8, 8}, -90}},
};

// One dot: centre in the face's unit box, radius as a share of the box's
// shorter side, and its colour.
struct Dot {
    qreal x, y, r;
    char colour;  // 'r', 'g' or 'b'
};

std::vector<Dot> dotLayout(int code) {
    switch (code) {
        case 1:
            return {{0.5, 0.5, 0.44, 'r'}};
        case 2:
            return {{0.5, 0.27, 0.21, 'g'}, {0.5, 0.73, 0.21, 'b'}};
        case 3:
            return {{0.22, 0.2, 0.17, 'b'}, {0.5, 0.5, 0.17, 'r'}, {0.78, 0.8, 0.17, 'g'}};
        case 4:
            return {{0.27, 0.27, 0.19, 'b'},
                    {0.73, 0.27, 0.19, 'g'},
                    {0.27, 0.73, 0.19, 'g'},
                    {0.73, 0.73, 0.19, 'b'}};
        case 5:
            return {{0.24, 0.22, 0.16, 'b'},
                    {0.76, 0.22, 0.16, 'g'},
                    {0.5, 0.5, 0.16, 'r'},
                    {0.24, 0.78, 0.16, 'g'},
                    {0.76, 0.78, 0.16, 'b'}};
        case 6:
            return {{0.3, 0.18, 0.14, 'g'}, {0.7, 0.18, 0.14, 'g'}, {0.3, 0.56, 0.14, 'r'},
                    {0.7, 0.56, 0.14, 'r'}, {0.3, 0.84, 0.14, 'r'}, {0.7, 0.84, 0.14, 'r'}};
        case 7:
            return {{0.2, 0.13, 0.12, 'g'}, {0.5, 0.25, 0.12, 'g'}, {0.8, 0.37, 0.12, 'g'},
                    {0.3, 0.63, 0.12, 'r'}, {0.7, 0.63, 0.12, 'r'}, {0.3, 0.87, 0.12, 'r'},
                    {0.7, 0.87, 0.12, 'r'}};
        case 8: {
            std::vector<Dot> dots;
            for (qreal y : {0.13, 0.375, 0.625, 0.87})
                for (qreal x : {0.3, 0.7}) dots.push_back({x, y, 0.115, 'b'});
            return dots;
        }
        case 9: {
            std::vector<Dot> dots;
            const char rows[] = {'b', 'r', 'g'};
            for (int row = 0; row < 3; ++row)
                for (qreal x : {0.19, 0.5, 0.81})
                    dots.push_back({x, 0.17 + 0.33 * row, 0.13, rows[row]});
            return dots;
        }
        default:
            return {};
    }
}

QColor dotColour(char c) {
    return c == 'r' ? style::kDotRed : c == 'g' ? style::kDotGreen : style::kDotBlue;
}

// A dot: coloured disc, white ring, coloured eye, and a small shine.
void drawDot(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    p.setPen(QPen(colour.darker(150), qMax<qreal>(0.5, r * 0.08)));
    QRadialGradient disc(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    disc.setColorAt(0, colour.lighter(135));
    disc.setColorAt(1, colour.darker(115));
    p.setBrush(disc);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(c, r * 0.62, r * 0.62);
    p.setBrush(colour);
    p.drawEllipse(c, r * 0.38, r * 0.38);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c - QPointF(r * 0.13, r * 0.13), r * 0.12, r * 0.12);
}

// The single dot is a large ornate disc: green petals around a red eye.
void drawGreatDot(QPainter& p, QPointF c, qreal r) {
    p.setPen(QPen(style::kDotGreen.darker(160), r * 0.05));
    p.setBrush(style::kDotGreen);
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(c);
        p.rotate(30 * i);
        p.drawEllipse(QPointF(0, -r * 0.8), r * 0.17, r * 0.2);
        p.restore();
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.8, r * 0.8);
    p.setBrush(style::kDotBlue);
    p.drawEllipse(c, r * 0.68, r * 0.68);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 0.52, r * 0.52);
    drawDot(p, c, r * 0.42, style::kDotRed);
}

void drawFaceContent(QPainter& p, const QRectF& box, int code) {
    if (code == 0) {
        // The white board: an empty face inside a blue double frame.
        const qreal inset = box.width() * 0.1;
        const QRectF frame = box.adjusted(inset, inset * 1.1, -inset, -inset * 1.1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(style::kDotBlue, qMax<qreal>(1.0, box.width() * 0.05)));
        p.drawRoundedRect(frame, 2, 2);
        p.setPen(QPen(style::kDotBlue.lighter(150), qMax<qreal>(0.6, box.width() * 0.025)));
        const qreal step = qMax<qreal>(2.0, box.width() * 0.09);
        p.drawRoundedRect(frame.adjusted(step, step, -step, -step), 1.5, 1.5);
        return;
    }
    const qreal unit = qMin(box.width(), box.height());
    for (const Dot& d : dotLayout(code)) {
        const QPointF c(box.left() + d.x * box.width(), box.top() + d.y * box.height());
        if (code == 1)
            drawGreatDot(p, c, d.r * unit);
        else
            drawDot(p, c, d.r * unit, dotColour(d.colour));
    }
}

// The block: thickness layers swept from the far end up to the top surface.
// `upper` colours the half of the thickness next to the top surface.
void drawBlock(QPainter& p, const TileView& view, const QColor& upper, const QColor& lower) {
    const qreal radius = qMin(view.top.width(), view.top.height()) * 0.14;
    const qreal length = std::hypot(view.depth.x(), view.depth.y());
    const int steps = qMax(1, int(std::ceil(length * 2)));
    QPainterPath hull;
    for (int s = 0; s <= steps; ++s)
        hull.addRoundedRect(view.top.translated(view.depth * (qreal(s) / steps)), radius, radius);
    hull = hull.simplified();
    p.setPen(QPen(QColor(0x20, 0x14, 0x08, 230), 1.4));
    p.setBrush(lower.darker(150));
    p.drawPath(hull);
    p.setPen(Qt::NoPen);
    for (int s = steps; s >= 1; --s) {
        const qreal t = qreal(s) / steps;
        const QColor layer = t > 0.45 ? lower : upper;
        p.setBrush(layer.darker(100 + int(t * 18)));
        p.drawRoundedRect(view.top.translated(view.depth * t), radius, radius);
    }
}

QImage tileSprite(QSize size, const TileView& view, bool faceUp, int code) {
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const qreal radius = qMin(view.top.width(), view.top.height()) * 0.14;
    if (faceUp)
        drawBlock(p, view, style::kTileFaceShade, style::kTileBack);
    else
        drawBlock(p, view, style::kTileBack, style::kTileFaceShade);

    // Top surface: lit from the upper left.
    QLinearGradient surface(view.top.topLeft(), view.top.bottomRight());
    if (faceUp) {
        surface.setColorAt(0, style::kTileFaceLight);
        surface.setColorAt(1, style::kTileFaceShade);
        p.setPen(QPen(style::kTileEdge, 1));
    } else {
        surface.setColorAt(0, style::kTileBackLight);
        surface.setColorAt(1, style::kTileBack);
        p.setPen(QPen(style::kTileBackDark, 1));
    }
    p.setBrush(surface);
    p.drawRoundedRect(view.top, radius, radius);

    // Content in the face's own frame, turned so its foot faces the owner.
    const bool sideways = view.turn != 0;
    const QSizeF local = sideways ? QSizeF(view.top.height(), view.top.width()) : view.top.size();
    p.save();
    p.translate(view.top.center());
    p.rotate(view.turn);
    const QRectF box(-local.width() / 2, -local.height() / 2, local.width(), local.height());
    if (faceUp) {
        const qreal margin = qMax<qreal>(2.5, local.width() * 0.08);
        drawFaceContent(p, box.adjusted(margin, margin, -margin, -margin), code);
    } else {
        // Back: an inset border and a four-petal emblem in light amber.
        const qreal inset = qMax<qreal>(2.5, local.width() * 0.11);
        const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
        p.setPen(QPen(style::kTileBackLight.lighter(115), 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(inner, radius * 0.6, radius * 0.6);
        const qreal e = qMin(inner.width(), inner.height()) * 0.28;
        p.setPen(QPen(style::kTileBackDark, 0.8));
        p.setBrush(style::kTileBackLight);
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.rotate(45 + 90 * i);
            p.drawEllipse(QPointF(0, -e * 0.55), e * 0.3, e * 0.55);
            p.restore();
        }
        p.setBrush(style::kDotRed);
        p.drawEllipse(QPointF(0, 0), e * 0.22, e * 0.22);
    }
    p.restore();

    // A thin highlight along the top surface's upper edge.
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(view.top.adjusted(1, 1, -1, -1), radius * 0.8, radius * 0.8);
    return image;
}

}  // namespace

void addTiles(SpriteSet& sprites) {
    const auto& catalogue = spriteCatalogue();
    for (const BackItem& back : kBacks)
        sprites[back.id] = tileSprite(catalogue.at(back.id), back.view, false, 0);
    for (int position = 0; position < 4; ++position)
        for (int code = 0; code <= 9; ++code) {
            const int id = 410 + 10 * position + code;
            sprites[id] = tileSprite(catalogue.at(id), kFaceViews[position], true, code);
        }
}

}  // namespace artgen
