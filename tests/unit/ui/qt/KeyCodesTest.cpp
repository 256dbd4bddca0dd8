// A key event read as the key that went down and as the character it typed.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/qt/KeyCodes.h"
#include "ui/qt/QtTestApp.h"

namespace kestra::test {
namespace {

// Checks that KeyCode and TypedCharacter read a QKeyEvent separately. The code follows the key, so
// p and P both give 80, keypad 3 gives 99 and F1 gives 112. The character follows the event's text
// and is 0 when there is none, except Enter and Backspace, which keep 13 and 8 without text. A
// Chinese character on an unknown key gives code 0 but its code point, while Menu gives 0 for
// both.
TEST(KeyCodes, TheKeyAndTheCharacterAreReadApart) {
    // A key event made with no application creates a keyboard device that nothing owns.
    EnsureQtApp();
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int code;
        int character;
    };
    const Case cases[] = {
        {"p", Qt::Key_P, Qt::NoModifier, "p", 80, 112},
        {"P", Qt::Key_P, Qt::ShiftModifier, "P", 80, 80},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", 112, 0},
        {"F12", Qt::Key_F12, Qt::NoModifier, "", 123, 0},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
        {"Alt", Qt::Key_Alt, Qt::AltModifier, "", 18, 0},
        {"C", Qt::Key_C, Qt::NoModifier, "c", 67, 99},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", 36, 0},
        {"End", Qt::Key_End, Qt::NoModifier, "", 35, 0},
        {"0", Qt::Key_0, Qt::NoModifier, "0", 48, 48},
        {"9", Qt::Key_9, Qt::NoModifier, "9", 57, 57},
        {"pad 3", Qt::Key_3, Qt::KeypadModifier, "3", 99, 51},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13, 13},
        {"pad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\n", 13, 13},
        {"Enter, no text", Qt::Key_Return, Qt::NoModifier, "", 13, 13},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 8},
        {"Backspace, no text", Qt::Key_Backspace, Qt::NoModifier, "", 8, 8},
        {"a Chinese character", Qt::Key_unknown, Qt::NoModifier, "说", 0, 0x8bf4},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, "", 0, 0},
    };
    // Each event carries exactly the case's text, including an empty one, so TypedCharacter sees
    // no text that the case did not give.
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(ui::qt::KeyCode(event), c.code) << c.what;
        EXPECT_EQ(ui::qt::TypedCharacter(event), c.character) << c.what;
    }
}

}  // namespace
}  // namespace kestra::test
