// Speech bubbles shown next to a seat: lose (输), win (赢) and give up the
// bank (切锅), each with its tail towards the seat's portrait.
#include "Catalogue.h"
#include "Families.h"
#include "Paint.h"

namespace artgen {
namespace {

// BottomLeft is the only tail drawn below the body. TopLeft and TopRight put the tail above it, so
// the body moves down by kTailRoom.
enum class Tail { BottomLeft, TopLeft, TopRight };

enum class Flourish { None, Stars, Drops };

// The caption is UTF-8. The ink colours both the outline and the caption's fill.
struct BubbleKind {
    const char* caption;
    QColor ink;
    Flourish flourish;
};

constexpr qreal kTailRoom = 22;  // height kept for the tail above or below the body

// The body is inset 2 pixels at the top and sides and 3 at the bottom, less the tail band. For
// 131×102 with BottomLeft this gives (2,2,127,77): the tail base runs from x 26 to 48 at y 73, and
// its tip is (5,100). For 129×100 with TopRight the body is (2,22,125,75): the base runs from 81
// to 103 at y 28, and the tip is (124,2). The base sits 6 pixels inside the body edge so the spike
// overlaps it. The union then merges both into one outline with no seam in the stroke.
QPainterPath bubbleOutline(QSizeF size, Tail tail) {
    const bool below = tail == Tail::BottomLeft;
    const QRectF body(2, below ? 2 : kTailRoom, size.width() - 4, size.height() - kTailRoom - 3);
    QPainterPath path;
    path.addRoundedRect(body, 30, 28);

    const bool right = tail == Tail::TopRight;
    const qreal baseA = right ? body.right() - 46 : body.left() + 24;
    const qreal baseB = baseA + 22;
    const qreal edgeY = below ? body.bottom() - 6 : body.top() + 6;
    const QPointF tip(right ? size.width() - 5 : 5, below ? size.height() - 2 : 2);
    QPainterPath spike;
    spike.moveTo(baseA, edgeY);
    // The control points push each side of the spike 2 pixels sideways or 4 pixels vertically,
    // which curves the tail instead of leaving a straight triangle.
    spike.quadTo(QPointF((baseA + tip.x()) / 2 + (right ? -2 : 2), (edgeY + tip.y()) / 2), tip);
    spike.quadTo(QPointF((baseB + tip.x()) / 2, (edgeY + tip.y()) / 2 + (below ? -4 : 4)),
                 QPointF(baseB, edgeY));
    spike.closeSubpath();
    return path.united(spike).simplified();
}

// Eight vertices alternate between radius r and 0.35r at 45° steps, starting at −90°, so the
// result is a four-pointed star with one point straight up. The first vertex starts the path and
// the rest are joined by lines.
void drawStar(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        const qreal radius = i % 2 ? r * 0.35 : r;
        const qreal angle = M_PI / 4 * i - M_PI / 2;
        const QPointF pt(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(colour.darker(160), 0.7));
    p.setBrush(colour);
    p.drawPath(star);
}

// Two mirrored cubic curves run from the pointed top down to top+h and back, giving a teardrop
// about 0.5h wide.
void drawDrop(QPainter& p, QPointF top, qreal h, const QColor& colour) {
    QPainterPath drop;
    drop.moveTo(top);
    drop.cubicTo(top + QPointF(h * 0.55, h * 0.55), top + QPointF(h * 0.45, h),
                 top + QPointF(0, h));
    drop.cubicTo(top + QPointF(-h * 0.45, h), top + QPointF(-h * 0.55, h * 0.55), top);
    p.setPen(QPen(colour.darker(150), 0.8));
    p.setBrush(colour);
    p.drawPath(drop);
}

// The outline is stroked twice. The first pass is a thick, darkened ink stroke over the gradient
// fill. The second is a thin line of pale ink on the same path that reads as an inner highlight.
// The gradient spans the bounding rect, tail included.
QImage bubble(QSize size, Tail tail, const BubbleKind& kind) {
    QImage image = blankImage(size);
    QPainter p(&image);
    prepare(p);
    const QPainterPath outline = bubbleOutline(size, tail);
    const QRectF body = outline.boundingRect();

    QLinearGradient fill(0, body.top(), 0, body.bottom());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(0.6, style::kBubbleBody);
    fill.setColorAt(1, style::kBubbleShade);
    p.setPen(QPen(kind.ink.darker(140), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(outline);
    p.setPen(QPen(mix(kind.ink, Qt::white, 0.55), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);

    const bool below = tail == Tail::BottomLeft;
    // The text area follows the body's offset for the tail side: for 131×102 with BottomLeft it is
    // (8,6,115,68).
    const QRectF textArea(8, below ? 6 : kTailRoom + 4, size.width() - 16,
                          size.height() - kTailRoom - 12);
    const QString caption = QString::fromUtf8(kind.caption);
    // The caption gets the text area less 14 pixels each way and at most 56 pixels of type.
    const QFont font = fittedFont(caption, textArea.size() - QSizeF(14, 14), 56, QFont::Black,
                                  style::kSerifFamily);
    const QPainterPath text = captionPath(caption, font, textArea.center());
    // A wide pass with a white outline goes first, then a thin gold outline is drawn over it.
    drawOutlinedCaption(p, text, kind.ink, Qt::white, 3.0, kind.ink.darker(250));
    drawOutlinedCaption(p, text, kind.ink, style::kGold, 0.9);

    // Flourishes are placed from the text area's corners, so they stay clear of the tail on every
    // side.
    const qreal top = textArea.top();
    if (kind.flourish == Flourish::Stars) {
        drawStar(p, QPointF(textArea.left() + 14, top + 14), 7, style::kGold);
        drawStar(p, QPointF(textArea.right() - 12, textArea.bottom() - 14), 6, style::kGold);
        drawStar(p, QPointF(textArea.right() - 20, top + 10), 4, style::kGoldLight);
    } else if (kind.flourish == Flourish::Drops) {
        drawDrop(p, QPointF(textArea.right() - 7, top + 2), 12, QColor(0x7c, 0xb8, 0xf0));
        drawDrop(p, QPointF(textArea.right() - 9, top + 19), 8, QColor(0x9c, 0xcc, 0xf8));
    }
    return image;
}

}  // namespace

// Each of the three kinds is drawn for all three tail sides, which makes nine sprites. Their sizes
// come from the catalogue, where ids 3, 6 and 815 (the TopRight ones) are 129×100. at() throws
// std::out_of_range for an id the catalogue lacks. The items point at the local kinds, so they are
// only good inside this function.
void addBubbles(SpriteSet& sprites) {
    const BubbleKind lose{"输", style::kLoseInk, Flourish::Drops};
    const BubbleKind win{"赢", style::kWinInk, Flourish::Stars};
    const BubbleKind giveUp{"切锅", style::kGiveUpInk, Flourish::None};
    struct Item {
        int id;
        Tail tail;
        const BubbleKind* kind;
    };
    const Item items[] = {
        {1, Tail::BottomLeft, &lose},     {2, Tail::TopLeft, &lose},
        {3, Tail::TopRight, &lose},       {4, Tail::BottomLeft, &win},
        {5, Tail::TopLeft, &win},         {6, Tail::TopRight, &win},
        {814, Tail::BottomLeft, &giveUp}, {815, Tail::TopRight, &giveUp},
        {816, Tail::TopLeft, &giveUp},
    };
    const auto& catalogue = spriteCatalogue();
    for (const Item& item : items)
        sprites[item.id] = bubble(catalogue.at(item.id), item.tail, *item.kind);
}

}  // namespace artgen
