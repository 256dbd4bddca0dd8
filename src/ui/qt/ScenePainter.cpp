#include "ui/qt/ScenePainter.h"

#include <QFontMetricsF>

#include <algorithm>

#include "ui/Chrome.h"

namespace kestra::ui::qt {

namespace {

const QColor kTableGreen(20, 60, 40);
const QString kSurface = QStringLiteral("Pic1");

QColor FromColourRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QRectF Rect(const Control& c) {
    return QRectF(c.left(), c.top(), c.width(), c.height());
}
QRectF Rect(const ui::Rect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

// Glyphs may reach a little beyond the box their text is laid out in.
constexpr double kInk = 3;

bool Drawn(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Picture:
        case ControlKind::Button:
            return c.sprite() >= 0 || !c.picture().isEmpty();
        case ControlKind::Label:
            return !c.caption().isEmpty();
        case ControlKind::List:
            return !c.lines().isEmpty();
        case ControlKind::TextBox:
            return true;
    }
    return false;
}

}  // namespace

namespace {

int FontKey(double points) {
    return qRound((points > 0 ? points : 9) * 4);
}

QFont TableFont(int key) {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(key / 4.0);
    return font;
}

}  // namespace

bool IsSurface(const Control& c) {
    return c.index() < 0 && c.name() == kSurface;
}

namespace {

// Where the control's own coordinates start in its window: table elements lie on the surface.
QPointF OriginOf(const Window& window, const Control& c) {
    const Control* surface = window.Find(kSurface);
    if (!surface || c.onWindow() || IsSurface(c)) return {};
    return {surface->left(), surface->top()};
}

}  // namespace

QRectF PlaceInWindow(const Window& window, const Control& c) {
    return Rect(c).translated(OriginOf(window, c));
}

QFont ControlFont(double points) {
    return TableFont(FontKey(points));
}

namespace {
int ShownTopLine(const Control& list);
}  // namespace

int ListRowAt(const Control& list, double y) {
    const double lineHeight = QFontMetricsF(TableFont(FontKey(list.fontSize()))).height();
    if (list.height() < 2 * lineHeight || y < list.top()) return -1;
    const int row = ShownTopLine(list) + static_cast<int>((y - list.top()) / lineHeight);
    return row < list.lines().size() ? row : -1;
}

namespace {

constexpr double kScrollBarWidth = 8;

double LineHeightOf(const Control& list) {
    return QFontMetricsF(TableFont(FontKey(list.fontSize()))).height();
}

int RowsOf(const Control& list) {
    return static_cast<int>(list.height() / LineHeightOf(list));
}

int LastTopLine(const Control& list) {
    return std::max(0, static_cast<int>(list.lines().size()) - RowsOf(list));
}

// A list scrolled to its last line shows as many lines as fit above it, as a list box does:
// never empty rows below while lines are hidden above.
int ShownTopLine(const Control& list) {
    return std::clamp(list.topLine(), 0, LastTopLine(list));
}

QRectF ThumbRect(const Control& list) {
    const QRectF bar = ScrollBarRect(list);
    const double count = std::max<double>(1, list.lines().size());
    const double rows = RowsOf(list);
    const double height = std::max(bar.height() * rows / count, 10.0);
    const double top =
        bar.top() + (bar.height() - height) * ShownTopLine(list) / std::max(1, LastTopLine(list));
    return {bar.left(), top, bar.width(), height};
}

}  // namespace

bool HasScrollBar(const Control& list) {
    const int rows = RowsOf(list);
    return rows >= 2 && list.lines().size() > rows;
}

QRectF ScrollBarRect(const Control& list) {
    return {list.left() + list.width() - kScrollBarWidth, list.top(), kScrollBarWidth,
            list.height()};
}

int ScrolledTopLine(const Control& list, int lines) {
    return std::clamp(ShownTopLine(list) + lines, 0, LastTopLine(list));
}

int ScrollBarPressTopLine(const Control& list, double y) {
    const QRectF thumb = ThumbRect(list);
    const int page = std::max(1, RowsOf(list) - 1);
    if (y < thumb.top()) return ScrolledTopLine(list, -page);
    if (y > thumb.bottom()) return ScrolledTopLine(list, page);
    return ShownTopLine(list);
}

const QFont& ScenePainter::FontOf(double points) {
    const int key = FontKey(points);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.insert(key, TableFont(key));
    return *it;
}

const QPixmap* ScenePainter::PictureOf(const Control& c) {
    if (c.sprite() >= 0) return sprites_.Get(c.sprite());
    if (!c.picture().isEmpty()) return sprites_.Design(c.picture());
    return nullptr;
}

void ScenePainter::PaintPicture(QPainter& painter, const Control& c) {
    const QPixmap* picture = PictureOf(c);
    if (!picture) return;
    if (!c.stretch()) {
        painter.drawPixmap(QPointF(c.left(), c.top()), *picture);
        return;
    }
    const QSize size(qRound(c.width()), qRound(c.height()));
    painter.drawPixmap(QPointF(c.left(), c.top()), sprites_.Scaled(*picture, size));
}

void ScenePainter::PaintText(QPainter& painter, const Control& c, const QString& text,
                             QColor colour) {
    PaintText(painter, Rect(c), c.fontSize(), text, colour);
}

const QStaticText& ScenePainter::Laid(const QString& text, double fontSize) {
    const QFont& font = FontOf(fontSize);
    const QPair<QString, int> key{text, qRound(font.pointSizeF() * 4)};
    if (const QStaticText* kept = texts_.object(key)) return *kept;
    auto* laid = new QStaticText(text);
    laid->setTextFormat(Qt::PlainText);  // text from players is never markup
    laid->setPerformanceHint(QStaticText::AggressiveCaching);
    laid->prepare(QTransform(), font);
    // The newest entry is never the one evicted: the reference stays good until the next call.
    texts_.insert(key, laid);
    return *laid;
}

namespace {

// Text stands centred in the height of its box; text longer than its box is cut at the box's
// edge, with two pixels above and below to spare.
QRectF TextBox(const QRectF& box, QSizeF laid) {
    return {box.left(), box.top() + (box.height() - laid.height()) / 2, laid.width(),
            laid.height()};
}
bool TextCut(const QRectF& box, QSizeF laid) {
    return laid.width() > box.width();
}
QRectF TextCutClip(const QRectF& box) {
    return box.adjusted(0, -2, 0, 2);
}

}  // namespace

void ScenePainter::PaintText(QPainter& painter, const QRectF& box, double fontSize,
                             const QString& text, QColor colour) {
    if (text.isEmpty()) return;
    const QStaticText& laid = Laid(text, fontSize);
    painter.setFont(FontOf(fontSize));
    painter.setPen(colour);
    const QPointF at = TextBox(box, laid.size()).topLeft();
    if (!TextCut(box, laid.size())) {
        painter.drawStaticText(at, laid);
        return;
    }
    painter.save();
    painter.setClipRect(TextCutClip(box), Qt::IntersectClip);
    painter.drawStaticText(at, laid);
    painter.restore();
}

QRectF ScenePainter::TextExtent(const QRectF& box, double fontSize, const QString& text) {
    if (text.isEmpty()) return {};
    const QSizeF size = Laid(text, fontSize).size();
    QRectF laid = TextBox(box, size);
    if (TextCut(box, size)) laid = laid.intersected(TextCutClip(box));
    return laid.adjusted(-kInk, -kInk, kInk, kInk);
}

// A list one line high (the system messages) shows its newest line; a taller one shows as
// many lines as fit from its top line down, the selected one highlighted.
void ScenePainter::PaintList(QPainter& painter, const Control& c) {
    const QStringList& lines = c.lines();
    if (lines.isEmpty()) return;
    const double lineHeight = QFontMetricsF(FontOf(c.fontSize())).height();
    const int rows = static_cast<int>(c.height() / lineHeight);
    if (rows <= 1) {
        PaintText(painter, c, lines.last(), Qt::white);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const int index = ShownTopLine(c) + row;
        if (index < 0 || index >= lines.size()) break;
        const QRectF box(c.left(), c.top() + row * lineHeight, c.width(), lineHeight);
        if (index == c.selected()) painter.fillRect(box, QColor(255, 255, 255, 60));
        PaintText(painter, box, c.fontSize(), lines[index], Qt::white);
    }
    if (HasScrollBar(c)) {
        painter.fillRect(ScrollBarRect(c), QColor(0, 0, 0, 90));
        painter.fillRect(ThumbRect(c).adjusted(1, 0, -1, 0), QColor(255, 255, 255, 110));
    }
}

void ScenePainter::PaintControl(QPainter& painter, const Control& c) {
    switch (c.kind()) {
        case ControlKind::Picture:
        case ControlKind::Button:
            PaintPicture(painter, c);
            break;
        case ControlKind::Label:
            PaintText(painter, c, c.caption(), FromColourRef(c.colour()));
            break;
        case ControlKind::List:
            PaintList(painter, c);
            break;
        case ControlKind::TextBox:
            painter.fillRect(Rect(c), kTextBoxGround);
            PaintText(painter, c, c.caption(), Qt::black);
            break;
    }
}

void ScenePainter::PaintFrame(QPainter& painter, const Window& window) {
    if (window.frame().empty()) return;
    const QPixmap* skin = sprites_.Design(window.frameSkin());
    if (!skin) return;
    // The source of drawPixmap is in the skin's own pixels: twice the design's for a @2x skin.
    const qreal ratio = skin->devicePixelRatio();
    for (const FrameSlice& slice : window.frame()) {
        const QRectF source = Rect(slice.source);
        painter.drawPixmap(Rect(slice.destination), *skin,
                           QRectF(source.topLeft() * ratio, source.size() * ratio));
    }
}

QRectF ScenePainter::LocalExtent(const Control& c) {
    if (!c.visible() || !Drawn(c)) return {};
    switch (c.kind()) {
        case ControlKind::Picture:
        case ControlKind::Button: {
            const QPixmap* picture = PictureOf(c);
            if (!picture) return {};
            // A picture that does not stretch shows at its own size (logical pixels: a @2x
            // picture covers what its plain copy does); a stretched one at its rounded size.
            const QSizeF size = c.stretch() ? QSizeF(qRound(c.width()), qRound(c.height()))
                                            : picture->deviceIndependentSize();
            return QRectF(QPointF(c.left(), c.top()), size);
        }
        case ControlKind::Label:
            return TextExtent(Rect(c), c.fontSize(), c.caption());
        case ControlKind::List:
            if (RowsOf(c) <= 1) return TextExtent(Rect(c), c.fontSize(), c.lines().last());
            return Rect(c).adjusted(-kInk, -kInk, kInk, kInk);
        case ControlKind::TextBox:
            return Rect(c).united(TextExtent(Rect(c), c.fontSize(), c.caption()));
    }
    return {};
}

QRectF ScenePainter::Extent(const Window& window, const Control& c) {
    const QRectF local = LocalExtent(c);
    return local.isEmpty() ? QRectF() : local.translated(OriginOf(window, c));
}

void ScenePainter::Collect(const Window& window, const Control* surface, bool onWindow,
                           const QRegion* dirty, QPointF origin) {
    order_.clear();
    int n = 0;
    for (const auto& [key, control] : window.controls()) {
        const Control& c = *control;
        ++n;
        if (&c == surface || !c.visible() || c.onWindow() != onWindow || !Drawn(c)) continue;
        // Everything that paints into the dirty part is painted again there, in z order.
        if (dirty && !dirty->intersects(LocalExtent(c).translated(origin).toAlignedRect()))
            continue;
        order_.push_back({c.z(), n, &c});
    }
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        return a.z != b.z ? a.z < b.z : a.order < b.order;
    });
}

void ScenePainter::Paint(QPainter& painter, const Window& window, const QRegion* dirty) {
    const QRectF whole(0, 0, window.geometry().width, window.geometry().height);
    if (dirty) painter.setClipRegion(*dirty, Qt::IntersectClip);
    const Control* surface = window.Find(kSurface);
    const QRectF table = surface ? Rect(*surface) : whole;
    const QPixmap* background = surface ? PictureOf(*surface) : nullptr;
    const QRectF backgroundRect =
        background ? QRectF(table.topLeft(), background->deviceIndependentSize()) : QRectF();
    if (!backgroundRect.contains(whole)) painter.fillRect(whole, kTableGreen);

    // The frame and the chrome lie beneath the surface.
    PaintFrame(painter, window);
    Collect(window, surface, true, dirty, QPointF());
    for (const Entry& e : order_) PaintControl(painter, *e.control);

    // The surface is opaque: where its picture does not reach (a reduced table in a window
    // framed for its width) it shows its own colour over the chrome beneath.
    if (surface && !backgroundRect.contains(table)) painter.fillRect(table, kTableGreen);
    if (background) painter.drawPixmap(table.topLeft(), *background);
    painter.translate(table.topLeft());
    Collect(window, surface, false, dirty, table.topLeft());
    for (const Entry& e : order_) PaintControl(painter, *e.control);
    painter.translate(-table.topLeft());
}

const Control* ControlAt(const Window& window, QPointF point, bool passLabels) {
    const Control* surface = window.Find(kSurface);
    // A window without a surface holds its controls directly.
    const bool onSurface = !surface || Rect(*surface).contains(point);
    const QPointF local = surface && onSurface ? point - Rect(*surface).topLeft() : point;
    const Control* best = nullptr;
    for (const auto& [key, control] : window.controls()) {
        const Control& c = *control;
        if (&c == surface || !c.visible() || !c.enabled() || c.onWindow() == onSurface) continue;
        // The caption is writing on the drag strip: presses and moves go through it to the
        // strip. Labels on the table let moves through only.
        if (c.name() == QLatin1String(kCaption)) continue;
        if (passLabels && onSurface && c.kind() == ControlKind::Label) continue;
        if (!Rect(c).contains(local)) continue;
        if (!best || c.z() >= best->z()) best = &c;
    }
    if (best) return best;
    return onSurface ? surface : nullptr;
}

}  // namespace kestra::ui::qt
