/*
 * Renders a 1024 x 768 mock-up of the table. It paints, in order, the chosen table picture from
 * the design set, the bars and captions at fixed spots, a two-row wall of sprite 400, a small heap
 * of coins, each entry of kSprites, and sample text where live labels would be. Each later step
 * paints over the earlier ones, so the table picture has to come first. Both sets are only read,
 * through at().
 */
#include "Preview.h"

#include "Paint.h"

namespace artgen {
namespace {

// One sprite's spot on the table: its id in the sprite set, its top-left corner, and an optional
// size to stretch it to.
struct Place {
    int id;
    int left, top;
    int width = 0, height = 0;  // 0: the sprite's own size
};

// Where the table puts its pictures at the start of a hand (table units).
const Place kSprites[] = {
    {240, 10, 668},
    {252, 7, 15, 70, 62},
    {244, 350, 15, 70, 62},
    {257, 693, 15, 70, 62},
    {280, 460, 630},
    {281, 60, 280},
    {282, 900, 280},
    {150, 573, 730, 50, 30},
    {152, 648, 699, 60, 30},
    {155, 718, 699, 60, 30},
    {158, 788, 699, 60, 30},
    {160, 858, 699, 60, 30},
    {162, 648, 731, 60, 30},
    {164, 718, 731, 60, 30},
    {166, 788, 731, 60, 30},
    {168, 858, 731, 60, 30},
    {227, 880, 475},
    {228, 925, 475},
    {239, 970, 475},
    {224, 880, 510},
    {225, 925, 510},
    {226, 970, 510},
    {221, 880, 545},
    {222, 925, 545},
    {223, 970, 545},
    {220, 880, 580},
    {210, 925, 580},
    {211, 970, 580},
    {590, 814, 615},
    {592, 880, 615},
    {520, 946, 615},
    {506, 640, 659},
    {509, 640, 675},
    {7, 535, 90},
    {4, 8, 240},
    {1, 936, 240},
    {814, 230, 513},
    {418, 470, 560},
    {412, 520, 560},
    {426, 50, 360},
    {429, 50, 405},
    {401, 120, 360, 52, 40},
    {403, 860, 360, 52, 40},
    {403, 860, 405, 52, 40},
    {433, 480, 180},
    {430, 514, 180},
    {810, 420, 610},
    {813, 490, 610},
};

}  // namespace

QImage tablePreview(const SpriteSet& sprites, const DesignSet& design, const QString& table) {
    QImage out = canvas(QSize(1024, 768), QImage::Format_RGB32);
    QPainter p(&out);
    prepare(p);
    p.drawImage(0, 0, design.at(table));
    p.drawImage(0, 0, design.at("bar_top.png"));
    p.drawImage(0, 768 - 117, design.at("bar_bottom.png"));
    p.drawImage(8, 510, design.at("caption_pool.png"));
    p.drawImage(8, 570, design.at("caption_stake.png"));
    p.drawImage(775, 525, design.at("caption_max.png"));
    p.drawImage(106, 653, design.at("caption_details.png"));
    p.drawImage(QRect(880, 425, 118, 35), design.at("stake_frame.png"));
    p.drawImage(790, 430, design.at("time.png"));
    p.drawImage(936, 680, design.at("logo.png"));
    p.drawImage(632, 654, design.at("location.png"));

    // The wall: two rows of ten stacks of two.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 20; ++i) {
            // The two tiles of a stack share a left edge. For i = 5, left is 300 + 38 * 2 = 376
            // and, on the first row, top is 255 - 15 = 240. The odd tile sits 15 higher and, drawn
            // second, covers the top of the even one.
            const int left = 300 + 38 * (i / 2);
            const int top = (row ? 290 : 255) - (i % 2 ? 15 : 0);
            p.drawImage(QRect(left, top, 40, 52), sprites.at(400));
        }
    const int coins[] = {805, 768, 723, 686, 646, 610, 803, 761, 727};
    for (int i = 0; i < int(std::size(coins)); ++i)
        p.drawImage(460 + (i * 37) % 90, 330 + (i * 23) % 70, sprites.at(coins[i]));

    for (const Place& place : kSprites) {
        const QImage& image = sprites.at(place.id);
        // A zero width keeps the image's device-independent size, so a high-DPI sprite is drawn at
        // its logical size rather than its pixel count.
        const QSize size =
            place.width ? QSize(place.width, place.height) : image.deviceIndependentSize().toSize();
        p.drawImage(QRect(QPoint(place.left, place.top), size), image);
    }

    // Stand-ins for the text labels.
    QFont font(style::kSmallFamily);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(0xff, 0xf0, 0xc0));
    // One point per seat label; the coin line under each name is drawn 24 pixels lower.
    const QPoint names[] = {{181, 712}, {165, 27}, {509, 27}, {852, 27}};
    for (const QPoint& at : names) p.drawText(at, QStringLiteral("玩家名字"));
    p.setPen(QColor(0xff, 0xd8, 0x60));
    for (const QPoint& at : names) p.drawText(at + QPoint(0, 24), QStringLiteral("12800金币"));
    p.setPen(Qt::white);
    p.drawText(QPoint(13, 562), QStringLiteral("350"));
    p.drawText(QPoint(885, 447), QStringLiteral("100"));
    p.drawText(QPoint(838, 454), QStringLiteral("12"));
    p.setPen(QColor(0xc8, 0xc8, 0xc8));
    p.drawText(QPoint(316, 708), QStringLiteral("系统消息：欢迎来到牌桌"));
    p.drawText(QPoint(760, 679), QStringLiteral("一号桌"));
    return out;
}

}  // namespace artgen
