#include "ui/qt/KeyCodes.h"

#include <QKeyEvent>

namespace kestra::ui::qt {

namespace {

struct KeyRange {
    int first;  // Qt's key
    int last;
    int code;  // virtual key code of `first`; the others follow in order
};

// Letters (as their capital) and digits keep their codes; the rest are looked up here.
constexpr KeyRange kKeys[] = {
    {Qt::Key_A, Qt::Key_Z, 65},
    {Qt::Key_0, Qt::Key_9, 48},
    {Qt::Key_F1, Qt::Key_F24, 112},
    {Qt::Key_Backspace, Qt::Key_Backspace, 8},
    {Qt::Key_Tab, Qt::Key_Tab, 9},
    {Qt::Key_Backtab, Qt::Key_Backtab, 9},
    {Qt::Key_Return, Qt::Key_Return, 13},
    {Qt::Key_Enter, Qt::Key_Enter, 13},
    {Qt::Key_Shift, Qt::Key_Shift, 16},
    {Qt::Key_Control, Qt::Key_Control, 17},
    {Qt::Key_Alt, Qt::Key_Alt, 18},
    {Qt::Key_Pause, Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, Qt::Key_Escape, 27},
    {Qt::Key_Space, Qt::Key_Space, 32},
    {Qt::Key_PageUp, Qt::Key_PageDown, 33},
    {Qt::Key_End, Qt::Key_End, 35},
    {Qt::Key_Home, Qt::Key_Home, 36},
    {Qt::Key_Left, Qt::Key_Left, 37},
    {Qt::Key_Up, Qt::Key_Up, 38},
    {Qt::Key_Right, Qt::Key_Right, 39},
    {Qt::Key_Down, Qt::Key_Down, 40},
    {Qt::Key_Insert, Qt::Key_Insert, 45},
    {Qt::Key_Delete, Qt::Key_Delete, 46},
};

// Digits on the number pad have codes of their own.
constexpr int kPadZero = 96;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

}  // namespace

int KeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && event.modifiers().testFlag(Qt::KeypadModifier))
        return kPadZero + (key - Qt::Key_0);
    for (const KeyRange& range : kKeys)
        if (key >= range.first && key <= range.last) return range.code + (key - range.first);
    return 0;
}

int TypedCharacter(const QKeyEvent& event) {
    // Enter (either key) and Backspace type their control characters whatever text the platform
    // gives them.
    const int code = KeyCode(event);
    if (code == kEnter || code == kBackspace) return code;
    return event.text().isEmpty() ? 0 : event.text().at(0).unicode();
}

}  // namespace kestra::ui::qt
