#pragma once
// A text box of the Scene as a native line edit, so that typing, the caret, selection and input
// methods work as on any other window. The Scene keeps the text: the edit reports each key
// before it takes it and each change the player makes, and shows what the Scene holds.

#include <QLineEdit>
#include <functional>

#include "ui/Scene.h"

namespace kestra::ui::qt {

class TextBoxEdit : public QLineEdit {
public:
    struct Events {
        // The game's key code (Enter 13, Backspace 8, F1 112, Esc 27, or the character typed);
        // true when the key is used up and the box must not take it.
        std::function<bool(int key, int caret)> key;
        std::function<void(const QString& text, int caret)> edited;
    };

    TextBoxEdit(QWidget* parent, Events events);

    // Shows the control: place (window pixels), font, visibility, text and caret.
    void Apply(const Control& box, const QRectF& place);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Events events_;
    int appliedCaret_ = -1;
};

}  // namespace kestra::ui::qt
