// The window frame's skin and the close and minimise buttons. The skin is
// cut into eight slices when the frame is painted: 8-pixel borders, a
// 20-pixel title band, and middles that are stretched, so every stretched
// slice varies in one direction only.
#include "Families.h"
#include "Paint.h"

namespace artgen {
namespace {

// The 46 x 220 skin has 8-pixel borders on three sides and the 20-pixel title band on top, which
// leaves a 30 x 192 middle.
constexpr int kSkinWidth = 46;
constexpr int kSkinHeight = 220;
constexpr int kBorder = 8;
constexpr int kTitle = 20;

QImage frameSkin() {
    QImage image = canvas(QSize(kSkinWidth, kSkinHeight));
    QPainter p(&image);
    prepare(p);
    const QRectF all(0, 0, kSkinWidth, kSkinHeight);
    // Sides: lacquer with a dark outer edge and a gold inner line.
    QLinearGradient sides(0, 0, kBorder, 0);
    // The left gradient spans x = 0 to 8 and, by the gradient's default pad spread, keeps kLacquer
    // beyond that, so filling the whole picture also paints the flat middle.
    sides.setColorAt(0, style::kLacquerDark);
    sides.setColorAt(0.35, style::kLacquerLight);
    sides.setColorAt(1, style::kLacquer);
    p.fillRect(all, sides);
    // The right side mirrors the left by running its gradient from the right edge inwards.
    QLinearGradient sidesRight(kSkinWidth, 0, kSkinWidth - kBorder, 0);
    sidesRight.setColorAt(0, style::kLacquerDark);
    sidesRight.setColorAt(0.35, style::kLacquerLight);
    sidesRight.setColorAt(1, style::kLacquer);
    p.fillRect(QRectF(kSkinWidth - kBorder, 0, kBorder, kSkinHeight), sidesRight);
    // Gold lines at x = 6 and 39 with dark lines just inside them at 7 and 38, symmetric about the
    // middle.
    p.fillRect(QRectF(kBorder - 2, 0, 1, kSkinHeight), style::kGold);
    p.fillRect(QRectF(kSkinWidth - kBorder + 1, 0, 1, kSkinHeight), style::kGold);
    p.fillRect(QRectF(kBorder - 1, 0, 1, kSkinHeight), style::kLacquerDark);
    p.fillRect(QRectF(kSkinWidth - kBorder, 0, 1, kSkinHeight), style::kLacquerDark);

    // Title band.
    QLinearGradient title(0, 0, 0, kTitle);
    // The title band is drawn after the sides and covers their top 20 rows; its gradient varies
    // only in y, so its slices can stretch sideways.
    title.setColorAt(0, style::kLacquerLight.lighter(130));
    title.setColorAt(0.5, style::kLacquerLight);
    title.setColorAt(1, style::kLacquer);
    p.fillRect(QRectF(0, 0, kSkinWidth, kTitle), title);
    p.fillRect(QRectF(0, 0, kSkinWidth, 1), style::kLacquerDark);
    p.fillRect(QRectF(0, 1, kSkinWidth, 1), QColor(255, 220, 180, 80));
    // Gold at row 18, then dark at row 19, the same gold-then-dark order as the side lines heading
    // toward the middle.
    p.fillRect(QRectF(0, kTitle - 2, kSkinWidth, 1), style::kGold);
    p.fillRect(QRectF(0, kTitle - 1, kSkinWidth, 1), style::kLacquerDark);

    // Bottom band.
    const qreal bottom = kSkinHeight - kBorder;
    // The bottom band spans y = 212 to 220 and overwrites the bottom of both sides.
    QLinearGradient foot(0, bottom, 0, kSkinHeight);
    foot.setColorAt(0, style::kLacquer);
    foot.setColorAt(0.6, style::kLacquerLight);
    foot.setColorAt(1, style::kLacquerDark);
    p.fillRect(QRectF(0, bottom, kSkinWidth, kBorder), foot);
    p.fillRect(QRectF(0, bottom, kSkinWidth, 1), style::kLacquerDark);
    p.fillRect(QRectF(0, bottom + 1, kSkinWidth, 1), style::kGold);
    p.fillRect(QRectF(0, kSkinHeight - 1, kSkinWidth, 1), style::kLacquerDark);
    // The gold lines meet cleanly in the corners.
    p.fillRect(QRectF(kBorder - 2, kTitle - 2, 1, 2), style::kGold);
    p.fillRect(QRectF(kSkinWidth - kBorder + 1, kTitle - 2, 1, 2), style::kGold);
    // The 1-pixel outer edges go last so that no band paints over them.
    p.fillRect(QRectF(0, 0, 1, kSkinHeight), style::kLacquerDark);
    p.fillRect(QRectF(kSkinWidth - 1, 0, 1, kSkinHeight), style::kLacquerDark);
    return image;
}

enum class Glyph { Cross, Bar };

// A 16 x 16 rounded button; the half-pixel offsets put the 1-pixel pens on whole pixels. Pressed
// reverses the lighting (darker on top), dims the inner highlight and moves the glyph half a pixel
// down and right.
QImage chromeButton(const QColor& base, Glyph glyph, bool pressed) {
    QImage image = blankImage(QSize(16, 16));
    QPainter p(&image);
    prepare(p);
    const QRectF rect(0.5, 0.5, 15, 15);
    QLinearGradient fill(0, 0, 0, 16);
    fill.setColorAt(0, pressed ? base.darker(115) : base.lighter(140));
    fill.setColorAt(1, pressed ? base.lighter(110) : base.darker(125));
    p.setPen(QPen(base.darker(220), 1));
    p.setBrush(fill);
    p.drawRoundedRect(rect, 3.5, 3.5);
    p.setPen(QPen(QColor(255, 255, 255, pressed ? 30 : 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 2.5, 2.5);

    const QPointF shift = pressed ? QPointF(0.5, 0.5) : QPointF(0, 0);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (glyph == Glyph::Cross) {
        p.drawLine(QPointF(5, 5) + shift, QPointF(11, 11) + shift);
        p.drawLine(QPointF(11, 5) + shift, QPointF(5, 11) + shift);
    } else {
        p.drawLine(QPointF(4.5, 10.5) + shift, QPointF(11.5, 10.5) + shift);
    }
    return image;
}

}  // namespace

void addFrameArt(DesignSet& design) {
    design["frame_skin.png"] = frameSkin();
    // Index 2 is the pressed state, and it also selects the third colour in kCloseStates and
    // kMinimiseStates.
    const char* const states[] = {"normal", "lit", "pressed"};
    for (int s = 0; s < 3; ++s) {
        design[QStringLiteral("close_%1.png").arg(states[s])] =
            chromeButton(style::kCloseStates[s], Glyph::Cross, s == 2);
        design[QStringLiteral("minimise_%1.png").arg(states[s])] =
            chromeButton(style::kMinimiseStates[s], Glyph::Bar, s == 2);
    }
}

}  // namespace artgen
