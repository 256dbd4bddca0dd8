#pragma once

#include "platform/SpriteStore.h"
#include "ui/Scene.h"

namespace kestra::ui {

// Puts sprite id into a picture element. A picture that does not stretch takes the sprite's
// size; an id the store does not hold leaves the element as it was (false).
bool SetSprite(Control& element, int id, const platform::SpriteStore& store);

}  // namespace kestra::ui
