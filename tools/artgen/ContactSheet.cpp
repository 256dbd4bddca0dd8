/*
 * Builds preview sheets that lay images out in rows on a dark ground, each with a small grey label
 * beneath it. Sprites are labelled by id and design pictures by name, in the order the set yields
 * them. Layout runs first and only records positions. The image's height is known only after the
 * last row.
 */
#include "ContactSheet.h"

#include "Paint.h"

#include <vector>

namespace artgen {
namespace {

constexpr int kGap = 10;
constexpr int kLabelHeight = 14;
const QColor kGround{0x20, 0x23, 0x28};

struct Cell {
    QString label;
    QImage image;
};

// Lays cells out left to right in rows, each labelled underneath.
QImage sheet(const std::vector<Cell>& cells, int width) {
    struct Placed {
        QPoint at;
        const Cell* cell;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Cell& cell : cells) {
        // Cells are at least 34 pixels wide, so a short label still has room under a narrow image.
        const int w = qMax(cell.image.width(), 34);
        // The row wraps only when it already holds a cell. An image wider than the sheet therefore
        // still gets placed, at the start of a row, rather than looping forever.
        if (x + w > width - kGap && x > kGap) {
            x = kGap;
            // The next row starts below the tallest image of this one, plus its label band and a
            // gap.
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({QPoint(x, y), &cell});
        x += w + kGap;
        rowHeight = qMax(rowHeight, cell.image.height());
    }
    // The height comes from the last row's y and height. With no cells this is 10+0+14+10, giving
    // a 34-pixel strip.
    QImage out(width, y + rowHeight + kLabelHeight + kGap, QImage::Format_RGB32);
    out.fill(kGround);
    QPainter p(&out);
    QFont font(style::kSmallFamily);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(0xb0, 0xb8, 0xc0));
    for (const Placed& item : placed) {
        p.drawImage(item.at, item.cell->image);
        p.drawText(QRect(item.at.x(), item.at.y() + item.cell->image.height() + 1,
                         qMax(item.cell->image.width(), 34), kLabelHeight),
                   Qt::AlignLeft | Qt::AlignTop, item.cell->label);
    }
    return out;
}

}  // namespace

QImage contactSheet(const SpriteSet& sprites, int width) {
    std::vector<Cell> cells;
    for (const auto& [id, image] : sprites) cells.push_back({QString::number(id), image});
    return sheet(cells, width);
}

QImage designSheet(const DesignSet& design, int width) {
    std::vector<Cell> cells;
    for (const auto& [name, image] : design) cells.push_back({name, image});
    return sheet(cells, width);
}

}  // namespace artgen
