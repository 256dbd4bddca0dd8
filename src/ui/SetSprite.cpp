/*
 * Puts a sprite into a control only when the store knows its size, and makes a non-stretching
 * picture take that size.
 */
#include "ui/SetSprite.h"

namespace kestra::ui {

bool SetSprite(Control& element, int id, const platform::SpriteStore& store) {
    const auto size = store.Size(id);
    if (!size) return false;
    element.SetSprite(id);
    if (!element.stretch()) element.Resize(size->width, size->height);
    return true;
}

}  // namespace kestra::ui
