// Coins of every denomination, large and small. Coins that spin have twenty
// frames of one turn about the vertical axis: the face narrows, the milled
// edge shows beside it, and the reverse comes round for the second half.
#include "Catalogue.h"
#include "Families.h"
#include "Paint.h"

#include <QRadialGradient>

#include <cmath>

namespace artgen {
namespace {

struct CoinKind {
    int value;
    QColor metal;   // rim and body
    QColor centre;  // inlay behind the value
    int largeFirst;
    int smallFirst;
    int frames;
};

const CoinKind kCoins[] = {
    {1, style::kCopper, style::kInlay1, 803, 804, 1},
    {5, style::kSilver, style::kInlay5, 601, 621, 20},
    {10, style::kCoinGold, style::kInlay10, 641, 661, 20},
    {20, style::kCoinGold, style::kInlay20, 681, 701, 20},
    {50, style::kCoinGold, style::kInlay50, 721, 741, 20},
    {100, style::kCoinGold, style::kInlay100, 761, 781, 20},
    {500, style::kCoinGold, style::kInlay500, 805, 806, 1},
};

constexpr int kFrames = 20;

void drawRim(QPainter& p, qreal r, const CoinKind& coin, qreal light) {
    QRadialGradient metal(QPointF(-r * 0.35, -r * 0.4), r * 1.6);
    metal.setColorAt(0, coin.metal.lighter(int(150 * light)));
    metal.setColorAt(0.5, coin.metal.darker(int(100 / light)));
    metal.setColorAt(1, coin.metal.darker(int(170 / light)));
    p.setPen(QPen(coin.metal.darker(260), r * 0.05));
    p.setBrush(metal);
    p.drawEllipse(QPointF(0, 0), r, r);
    // Raised beads around the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    const int beads = r > 17 ? 20 : 16;
    for (int i = 0; i < beads; ++i) {
        const qreal a = 2 * M_PI * i / beads;
        p.drawEllipse(QPointF(std::cos(a) * r * 0.86, std::sin(a) * r * 0.86), r * 0.045,
                      r * 0.045);
    }
}

void drawInlay(QPainter& p, qreal r, const CoinKind& coin, qreal light) {
    const qreal inner = r * 0.72;
    QRadialGradient inlay(QPointF(-inner * 0.3, -inner * 0.35), inner * 1.5);
    inlay.setColorAt(0, coin.centre.lighter(int(145 * light)));
    inlay.setColorAt(1, coin.centre.darker(int(140 / light)));
    p.setPen(QPen(mix(coin.metal, Qt::white, 0.4), r * 0.06));
    p.setBrush(inlay);
    p.drawEllipse(QPointF(0, 0), inner, inner);
}

void drawObverse(QPainter& p, qreal r, const CoinKind& coin, qreal light) {
    drawRim(p, r, coin, light);
    drawInlay(p, r, coin, light);
    const QString value = QString::number(coin.value);
    const qreal room = r * 1.18;
    const QFont font = fittedFont(value, QSizeF(room, room * 0.72), r * 1.1);
    drawOutlinedCaption(p, captionPath(value, font, QPointF(0, 0)), QColor(0xff, 0xfb, 0xe8),
                        coin.centre.darker(300), qMax<qreal>(0.7, r * 0.05));
}

// The reverse: the inlay pierced by a square hole, as on old cash coins.
void drawReverse(QPainter& p, qreal r, const CoinKind& coin, qreal light) {
    drawRim(p, r, coin, light);
    drawInlay(p, r, coin, light);
    const qreal h = r * 0.26;
    p.setPen(QPen(mix(coin.metal, Qt::white, 0.3), r * 0.08));
    p.setBrush(coin.metal.darker(180));
    p.drawRect(QRectF(-h, -h, 2 * h, 2 * h));
    p.setPen(Qt::NoPen);
    p.setBrush(mix(coin.metal, Qt::white, 0.3));
    for (int i = 0; i < 4; ++i) {
        const qreal a = M_PI / 2 * i;
        p.drawEllipse(QPointF(std::cos(a) * r * 0.5, std::sin(a) * r * 0.5), r * 0.07, r * 0.07);
    }
}

QImage coinFrame(int side, const CoinKind& coin, int frame) {
    QImage image = blankImage(QSize(side, side));
    QPainter p(&image);
    prepare(p);
    const qreal angle = 2 * M_PI * frame / kFrames;
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    const qreal r = side / 2.0 - 1.2;
    const qreal thickness = side * 0.13;
    const qreal sweep = thickness * s;
    const QPointF centre(side / 2.0 - sweep / 2, side / 2.0);
    const qreal squeeze = qMax(std::abs(c), 0.03);
    // The face catches less light as it turns away.
    const qreal light = 0.8 + 0.2 * std::abs(c);

    // The milled edge: ellipses stacked from the far side to the face,
    // alternating in shade to suggest the ridges.
    const int steps = qMax(1, int(std::ceil(std::abs(sweep) * 3)));
    p.setPen(Qt::NoPen);
    for (int k = steps; k >= 1; --k) {
        const qreal x = centre.x() + sweep * k / steps;
        p.setBrush(k % 2 ? coin.metal.darker(150) : coin.metal.darker(125));
        p.drawEllipse(QPointF(x, centre.y()), r * squeeze, r);
    }
    if (steps > 1) {
        p.setPen(QPen(coin.metal.darker(260), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(centre.x() + sweep, centre.y()), r * squeeze, r);
    }

    p.save();
    p.translate(centre);
    p.scale(squeeze, 1);
    if (c >= 0)
        drawObverse(p, r, coin, light);
    else
        drawReverse(p, r, coin, light);
    p.restore();

    // A sheen that slides across the face as it turns.
    if (std::abs(c) > 0.2) {
        QLinearGradient sheen(centre.x() - r * squeeze, 0, centre.x() + r * squeeze, 0);
        const qreal at = 0.5 + 0.4 * s;
        sheen.setColorAt(qBound(0.0, at - 0.2, 1.0), QColor(255, 255, 255, 0));
        sheen.setColorAt(qBound(0.0, at, 1.0), QColor(255, 255, 255, 60));
        sheen.setColorAt(qBound(0.0, at + 0.2, 1.0), QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sheen);
        p.drawEllipse(centre, r * squeeze, r);
    }
    return image;
}

}  // namespace

void addCoins(SpriteSet& sprites) {
    const auto& catalogue = spriteCatalogue();
    for (const CoinKind& coin : kCoins)
        for (int f = 0; f < coin.frames; ++f) {
            sprites[coin.largeFirst + f] =
                coinFrame(catalogue.at(coin.largeFirst + f).width(), coin, f);
            sprites[coin.smallFirst + f] =
                coinFrame(catalogue.at(coin.smallFirst + f).width(), coin, f);
        }
}

}  // namespace artgen
