#include "ui/qt/TextBoxEdit.h"

#include <QKeyEvent>

#include "ui/qt/ScenePainter.h"

namespace kestra::ui::qt {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kEsc = 27;
constexpr int kFirstFunctionKey = 112;  // F1

int GameKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return kEnter;
    if (key == Qt::Key_Backspace) return kBackspace;
    if (key == Qt::Key_Escape) return kEsc;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kFirstFunctionKey + (key - Qt::Key_F1);
    if (!event.text().isEmpty()) return event.text().at(0).unicode();
    return key;
}

}  // namespace

TextBoxEdit::TextBoxEdit(QWidget* parent, Events events)
    : QLineEdit(parent), events_(std::move(events)) {
    setFrame(false);
    // Only the player's own edits are reported; text the game sets arrives through Apply.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (events_.edited) events_.edited(text, cursorPosition());
    });
}

void TextBoxEdit::Apply(const Control& box, const QRectF& place) {
    const QRect wanted = place.toRect();
    if (geometry() != wanted) setGeometry(wanted);
    const QFont font = ControlFont(box.fontSize());
    if (this->font() != font) setFont(font);
    setEnabled(box.enabled());
    if (text() != box.caption()) setText(box.caption());
    // The caret follows the Scene only when the game moved it: the player's own moves with the
    // arrow keys or the mouse are not reported and must stand.
    if (box.caret() != appliedCaret_) {
        appliedCaret_ = box.caret();
        setCursorPosition(box.caret());
    }
    setVisible(box.visible());
}

void TextBoxEdit::keyPressEvent(QKeyEvent* event) {
    if (events_.key && events_.key(GameKey(*event), cursorPosition())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace kestra::ui::qt
