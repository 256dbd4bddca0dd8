#include "ui/qt/TextBoxEdit.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/qt/KeyCodes.h"
#include "ui/qt/ScenePainter.h"

namespace kestra::ui::qt {

TextBoxEdit::TextBoxEdit(QWidget* parent, Events events)
    : QLineEdit(parent), events_(std::move(events)) {
    setFrame(false);
    // The edit paints every pixel of its own (paintEvent), so the window beneath is not
    // painted again for it: the caret's blink repaints the caret's few pixels and nothing else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the player's own edits are reported; text the game sets arrives through Apply.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (events_.edited) events_.edited(text, cursorPosition());
    });
}

void TextBoxEdit::Apply(const Control& box, const QRectF& place, double fontScale) {
    const QRect wanted = place.toRect();
    if (geometry() != wanted) setGeometry(wanted);
    const QFont font = ControlFont(box.fontSize() * fontScale);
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

// A frameless line edit leaves its edges to what lies beneath: the box's ground, as the Scene
// paints it.
void TextBoxEdit::paintEvent(QPaintEvent* event) {
    {
        QPainter ground(this);
        ground.fillRect(event->rect(), kTextBoxGround);
    }
    QLineEdit::paintEvent(event);
}

void TextBoxEdit::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCode(*event);
    const int character = TypedCharacter(*event);
    const bool used =
        (code != 0 && events_.keyDown && events_.keyDown(code, cursorPosition())) ||
        (character != 0 && events_.keyPress && events_.keyPress(character, cursorPosition()));
    if (used) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace kestra::ui::qt
