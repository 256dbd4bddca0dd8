#pragma once
// A key event read the two ways the game reads the keyboard: the key that went down, as a
// virtual key code (F1 112, Esc 27, Alt 18, Home 36, A 65, 0 48, ...), and the character it
// typed (p 112, Enter 13, Backspace 8). The two are apart: a lowercase p types 112 and is not
// the key F1.

class QKeyEvent;

namespace kestra::ui::qt {

// The virtual key code of the key, or 0 for a key that has none.
int KeyCode(const QKeyEvent& event);
// The character the key typed, or 0 when it typed none (F1, Alt, Home, ...).
int TypedCharacter(const QKeyEvent& event);

}  // namespace kestra::ui::qt
