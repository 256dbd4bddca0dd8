#pragma once
// A text box of the Scene as a native line edit, so that typing, the caret, selection and input
// methods work as on any other window. The Scene keeps the text: the edit reports each key
// before it takes it (the key that went down, then the character it typed) and each change the
// player makes, and shows what the Scene holds. A key that neither the game nor the edit uses
// goes on to the window.

#include <QLineEdit>
#include <functional>

#include "ui/Scene.h"

namespace kestra::ui::qt {

class TextBoxEdit : public QLineEdit {
public:
    struct Events {
        // The key's virtual key code (F1 112, Esc 27, P 80; see KeyCodes.h); true when the key
        // is used up and goes no further.
        std::function<bool(int key, int caret)> keyDown;
        // Then the character it typed (p 112, Enter 13, Backspace 8), if any; true when the key
        // is used up and the box must not take it.
        std::function<bool(int character, int caret)> keyPress;
        std::function<void(const QString& text, int caret)> edited;
    };

    TextBoxEdit(QWidget* parent, Events events);

    // Shows the control: place (widget pixels), font (its size times `fontScale`, the window's
    // view scale), visibility, text and caret.
    void Apply(const Control& box, const QRectF& place, double fontScale = 1.0);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Events events_;
    int appliedCaret_ = -1;
};

}  // namespace kestra::ui::qt
