// Backgrounds of the small windows beside the table (score board,
// leaderboard, round details, player card, message window, chat history,
// quick replies, settings), the settings window's caption plaques and the
// round close button of the windows that have no chrome of their own.
//
// Every background is the table's felt in shadow inside a gold-lined rim,
// under a lacquer title band. Lists and labels get dark wells or lacquer
// header cells at the places the windows put them (window pixels, taken
// from the window designs), and are otherwise left plain: the windows write
// light text over them.
#include "Families.h"
#include "Ornament.h"

#include <QRadialGradient>

namespace artgen {
namespace {

constexpr int kRim = 4;  // dark, gold, bronze, dark

// Title bands: tall enough for the window's own buttons where it has any.
constexpr int kScoreBand = 28;     // close buttons at (592, 8) and (616, 8), 25 x 25
constexpr int kHeroBand = 22;      // close buttons at (600, 8) and (624, 8), 25 x 17
constexpr int kDetailsBand = 34;   // first row at 64
constexpr int kCardBand = 32;      // first row at 40
constexpr int kChatBand = 26;      // holds the close button
constexpr int kSettingsBand = 32;  // first caption plaque at 40

// The round close button. The message window shows it at (272, 19), right
// of its text; the chat history at (294, 5) and the quick replies at
// (174, 5), in their title bands.
constexpr int kCloseSide = 18;

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Shaded felt with grain, lightest a little below the title band.
QImage ground(QSize size, int band) {
    QImage image = canvas(size, QImage::Format_RGB32);
    {
        QPainter p(&image);
        prepare(p);
        const QPointF centre(size.width() / 2.0, band + (size.height() - band) * 0.42);
        QRadialGradient felt(centre, qMax(size.width(), size.height()) * 0.72);
        felt.setColorAt(0, style::kSideFieldCentre);
        felt.setColorAt(1, style::kSideFieldEdge);
        p.fillRect(QRect(QPoint(0, 0), size), felt);
    }
    addGrain(image);
    return image;
}

// A thin gold line that fades out towards `to`.
void drawFadingLine(QPainter& p, QPointF from, QPointF to, int alpha) {
    QLinearGradient fade(from, to);
    fade.setColorAt(0, withAlpha(style::kGold, alpha));
    fade.setColorAt(1, withAlpha(style::kGold, 0));
    p.setPen(QPen(QBrush(fade), 1));
    p.drawLine(from, to);
}

// Lacquer band across the top with the caption in gold between two gems.
void drawTitleBand(QPainter& p, int width, int band, const QString& title) {
    drawLacquer(p, QRectF(0, 0, width, band - 2), true);
    drawGoldRule(p, band - 1.5, width);
    QLinearGradient shadow(0, band, 0, band + 4);
    shadow.setColorAt(0, QColor(0, 0, 0, 100));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, band, width, 4), shadow);

    const qreal middle = (kRim + band - 3) / 2.0;
    const qreal textHeight = qMin<qreal>(band - 3 - kRim - 3, 16);  // one size across windows
    const QRectF box(width / 2.0 - 100, middle - textHeight / 2, 200, textHeight);
    const QFont font = fittedFont(title, box.size(), textHeight);
    const qreal half = captionPath(title, font, box.center()).boundingRect().width() / 2;
    drawGoldCaption(p, title, box, textHeight);
    for (int side : {-1, 1}) {
        const QPointF gem(width / 2.0 + side * (half + 11), middle);
        drawFadingLine(p, gem + QPointF(side * 5, 0), gem + QPointF(side * 60, 0), 200);
        drawDiamond(p, gem, 3.5);
    }
}

// Dark, dark gold, bronze, dark: drawn last, over everything. `shown` is
// the part of the picture its window shows (the score board is a pixel
// narrower than its picture, the message window a pixel lower); the rim
// follows the window's edge and the rest is dark.
void drawRim(QPainter& p, QSize size, QSize shown) {
    p.fillRect(QRect(shown.width(), 0, size.width() - shown.width(), size.height()),
               style::kLacquerDark);
    p.fillRect(QRect(0, shown.height(), size.width(), size.height() - shown.height()),
               style::kLacquerDark);
    const QRectF all(0, 0, shown.width(), shown.height());
    p.setBrush(Qt::NoBrush);
    const QColor lines[kRim] = {style::kLacquerDark, style::kGold, style::kGoldDeep,
                                QColor(0, 0, 0, 120)};
    for (int i = 0; i < kRim; ++i) {
        p.setPen(QPen(lines[i], 1));
        p.drawRect(all.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5));
    }
}

// A shallow well in the felt behind a list or a row of labels; totals sit
// in lacquer wells instead.
void drawFeltWell(QPainter& p, const QRectF& rect, qreal radius, bool totals = false) {
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0, withAlpha(totals ? style::kLacquerDark : style::kSideWell, 200));
    shade.setColorAt(1, withAlpha(totals ? style::kLacquer : style::kSideWell, 140));
    p.setPen(QPen(withAlpha(style::kGold, totals ? 170 : 110), 1));
    p.setBrush(shade);
    p.drawRoundedRect(rect, radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.5));
    p.drawLine(rect.topLeft() + QPointF(radius, 1.8), rect.topRight() + QPointF(-radius, 1.8));
}

// A lacquer cell behind a heading or a name.
void drawHeaderCell(QPainter& p, const QRectF& rect, qreal radius) {
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, withAlpha(style::kLacquerLight, 235));
    fill.setColorAt(1, withAlpha(style::kLacquerDark, 235));
    p.setPen(QPen(withAlpha(style::kGold, 190), 1));
    p.setBrush(fill);
    p.drawRoundedRect(rect, radius, radius);
    p.setPen(QPen(QColor(255, 240, 190, 50), 1));
    p.drawLine(rect.topLeft() + QPointF(radius, 2), rect.topRight() + QPointF(-radius, 2));
}

// A thin gold rule between two parts of a window, with a gem at `gemX`.
void drawDivider(QPainter& p, qreal y, qreal left, qreal right, qreal gemX) {
    drawFadingLine(p, QPointF(gemX - 6, y), QPointF(left, y), 170);
    drawFadingLine(p, QPointF(gemX + 6, y), QPointF(right, y), 170);
    drawDiamond(p, QPointF(gemX, y), 3);
}

// Fret corners in the felt, in the style of the table's rim.
void drawCornerFrets(QPainter& p, const QRectF& box, qreal unit) {
    p.setPen(QPen(withAlpha(style::kGold, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    drawFret(p, box.topLeft(), unit, 1, 1);
    drawFret(p, box.topRight(), unit, -1, 1);
    drawFret(p, box.bottomLeft(), unit, 1, -1);
    drawFret(p, box.bottomRight(), unit, -1, -1);
}

// Score board: four columns, each a seat's face and name over its
// settlement lines and its net line.
QImage scoreBoard() {
    const QSize size(640, 480);
    const QSize shown(639, 480);
    QImage image = ground(size, kScoreBand);
    QPainter p(&image);
    prepare(p);
    drawTitleBand(p, size.width(), kScoreBand, QStringLiteral("战绩板"));
    for (int seat = 0; seat < 4; ++seat) {
        const qreal left = 8 + 160 * seat;             // Tou, ID and State(seat)
        const qreal netLeft = seat == 3 ? 490 : left;  // State(seat + 4)
        // The name plate (ID at (left + 48, 40)) runs on from behind the face.
        drawHeaderCell(p, QRectF(left + 36.5, 36.5, 111, 22), 5);
        drawWell(p, QRectF(left - 2.5, 30.5, 50, 45), 4);  // Tou, 45 x 41 at top 32
        // The last column's net line reaches the rim: its wells run under it.
        const qreal wellLeft = qMin(left, netLeft) - 3;
        const qreal wellRight = seat == 3 ? shown.width() + 8.0 : qMax(left, netLeft) + 145 + 3;
        drawFeltWell(p, QRectF(wellLeft + 0.5, 84.5, wellRight - wellLeft - 1, 333), 6);
        drawFeltWell(p, QRectF(wellLeft + 0.5, 420.5, wellRight - wellLeft - 1, 55), 6, true);
    }
    drawRim(p, size, shown);
    return image;
}

// Leaderboard: a ledger of five columns (game numbers, then the four seats)
// with a heading row, the games, and the running totals.
QImage leaderboard() {
    const QSize size(655, 454);
    QImage image = ground(size, kHeroBand);
    QPainter p(&image);
    prepare(p);
    drawTitleBand(p, size.width(), kHeroBand, QStringLiteral("英雄榜"));
    // Column edges halfway between the lists Num and Grade(0..3).
    const qreal edges[] = {5, 132.5, 260.5, 388.5, 524.5, 651};
    for (int c = 0; c < 5; ++c) {
        const qreal left = edges[c] + (c ? 1.5 : 0.5);
        const qreal width = edges[c + 1] - left - (c < 4 ? 1.5 : 0.5);
        drawHeaderCell(p, QRectF(left, 24.5, width, 44), 5);       // Label1 / Tou and ID
        drawFeltWell(p, QRectF(left, 70.5, width, 314), 5);        // Num / Grade, top 72
        drawFeltWell(p, QRectF(left, 403.5, width, 33), 5, true);  // Label2 / sunScore
    }
    drawDivider(p, 394, 20, size.width() - 20, size.width() / 2.0);
    drawDivider(p, 445, 160, size.width() - 160, size.width() / 2.0);
    drawRim(p, size, size);
    return image;
}

// Round details: four rows of name and amount.
QImage roundDetails() {
    const QSize size(275, 198);
    QImage image = ground(size, kDetailsBand);
    QPainter p(&image);
    prepare(p);
    drawTitleBand(p, size.width(), kDetailsBand, QStringLiteral("本局明细"));
    const qreal divider = 144.5;  // between labName (24..129) and labCoin (160..265)
    drawDivider(p, 46.5, 24, size.width() - 24, divider);
    const QRectF well(10.5, 56.5, 258, 135);
    drawFeltWell(p, well, 7);
    p.setPen(QPen(withAlpha(style::kGold, 70), 1));
    for (int row = 1; row < 4; ++row) {
        const qreal y = 60.5 + 32 * row;  // between a grown label (25 high) and the next
        p.drawLine(QPointF(well.left() + 8, y), QPointF(well.right() - 8, y));
    }
    p.drawLine(QPointF(divider, well.top() + 6), QPointF(divider, well.bottom() - 6));
    drawRim(p, size, size);
    return image;
}

// Player card: nine rows, captions on the left, values on the right.
QImage playerCard() {
    const QSize size(220, 330);
    QImage image = ground(size, kCardBand);
    QPainter p(&image);
    prepare(p);
    drawTitleBand(p, size.width(), kCardBand, QStringLiteral("玩家信息"));
    const QRectF well(10.5, 35.5, 199, 285);
    drawFeltWell(p, well, 7);
    // Caption column (Label1..Label9 at 22..120) in lacquer, like the
    // leaderboard's heading cells.
    const qreal divider = 124.5;
    QPainterPath captions;
    captions.addRoundedRect(well.adjusted(1, 1, 0, -1), 6, 6);
    QPainterPath valueSide;
    valueSide.addRect(QRectF(divider, well.top(), well.right() - divider + 1, well.height()));
    QLinearGradient lacquer(well.topLeft(), QPointF(divider, well.top()));
    lacquer.setColorAt(0, withAlpha(style::kLacquerDark, 230));
    lacquer.setColorAt(1, withAlpha(style::kLacquer, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(lacquer);
    p.drawPath(captions.subtracted(valueSide));
    p.setPen(QPen(withAlpha(style::kGold, 70), 1));
    for (int row = 1; row < 9; ++row) {
        const qreal y = 31.5 + 32 * row;  // halfway between rows at 40 + 32r
        p.drawLine(QPointF(well.left() + 6, y), QPointF(well.right() - 6, y));
    }
    p.setPen(QPen(withAlpha(style::kGold, 110), 1));
    p.drawLine(QPointF(divider, well.top() + 1), QPointF(divider, well.bottom() - 1));
    drawRim(p, size, size);
    return image;
}

// Message window: a lacquer seal with the caption, a well for the one
// line of text, and room on the right for the close button. The text is
// centred in Label2 (40, 12, 219 x 43), which reaches below the window, so
// it sits low: the well starts at the label's top.
QImage messageWindow() {
    const QSize size(300, 50);
    const QSize shown(300, 49);
    QImage image = ground(size, 0);
    QPainter p(&image);
    prepare(p);
    drawPlaque(p, QRectF(6, 6, 28, 37), 5);
    drawGoldCaption(p, QStringLiteral("出牌"), QRectF(9, 9.5, 22, 14), 13);
    drawGoldCaption(p, QStringLiteral("非法"), QRectF(9, 25.5, 22, 14), 13);
    drawFeltWell(p, QRectF(36.5, 11.5, 229, 32), 6);
    drawRim(p, size, shown);
    return image;
}

// Chat history and quick replies: a title with the close button on its
// right and one tall well for the list.
QImage listWindow(QSize size, const QString& title) {
    QImage image = ground(size, kChatBand);
    QPainter p(&image);
    prepare(p);
    drawTitleBand(p, size.width(), kChatBand, title);
    drawFeltWell(p, QRectF(7.5, 30.5, size.width() - 15, size.height() - 35), 6);
    drawRim(p, size, size);
    return image;
}

// Settings: four rows of caption plaque and toggle, then OK and Cancel.
QImage settingsWindow() {
    const QSize size(220, 330);
    QImage image = ground(size, kSettingsBand);
    QPainter p(&image);
    prepare(p);
    drawTitleBand(p, size.width(), kSettingsBand, QStringLiteral("游戏设置"));
    for (int k = 0; k < 4; ++k) {
        const qreal top = 40 + 56 * k;  // Image1(k) at (16, top), toggle at (127, top + 3)
        drawFeltWell(p, QRectF(10.5, top - 3.5, 199, 42), 7);
        drawDiamond(p, QPointF(117, top + 17.5), 3);
    }
    drawDivider(p, 255.5, 20, size.width() - 20, size.width() / 2.0);  // OK and Cancel at 264
    drawCornerFrets(p, QRectF(11, 301, size.width() - 22, 18), 3);
    drawRim(p, size, size);
    return image;
}

// The round close button: a red lacquer disc in a gold ring with a cream cross.
QImage closeButton() {
    QImage image = blankImage(QSize(kCloseSide, kCloseSide));
    QPainter p(&image);
    prepare(p);
    const QPointF c(kCloseSide / 2.0, kCloseSide / 2.0);
    const qreal r = kCloseSide / 2.0 - 0.5;
    QLinearGradient ring(c - QPointF(r, r), c + QPointF(r, r));
    ring.setColorAt(0, style::kGoldLight);
    ring.setColorAt(1, style::kGoldDeep);
    p.setPen(QPen(style::kLacquerDark, 1));
    p.setBrush(ring);
    p.drawEllipse(c, r, r);
    QRadialGradient disc(c - QPointF(r * 0.3, r * 0.35), r);
    disc.setColorAt(0, style::kCloseStates[0].lighter(135));
    disc.setColorAt(1, style::kCloseStates[2]);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, r - 2, r - 2);
    const qreal arm = r * 0.38;
    p.setPen(QPen(style::kCream, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(arm, -arm), c + QPointF(-arm, arm));
    return image;
}

}  // namespace

void addSideArt(DesignSet& design) {
    design["side_score.png"] = scoreBoard();
    design["side_hero.png"] = leaderboard();
    design["side_details.png"] = roundDetails();
    design["side_card.png"] = playerCard();
    design["side_message.png"] = messageWindow();
    design["side_talk.png"] = listWindow(QSize(320, 180), QStringLiteral("聊天记录"));
    design["side_replies.png"] = listWindow(QSize(200, 260), QStringLiteral("快捷回复"));
    design["side_settings.png"] = settingsWindow();
    design["side_close.png"] = closeButton();
    design["settings_music.png"] = captionPlaque(QStringLiteral("背景音乐"));
    design["settings_system.png"] = captionPlaque(QStringLiteral("系统音效"));
    design["settings_effects.png"] = captionPlaque(QStringLiteral("游戏音效"));
    design["settings_table.png"] = captionPlaque(QStringLiteral("牌桌底色"));
}

}  // namespace artgen
