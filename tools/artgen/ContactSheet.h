// Review pictures: every sprite on a dark ground labelled by id, and the
// window-design pictures side by side.
#pragma once

#include "Families.h"

namespace artgen {

QImage contactSheet(const SpriteSet& sprites, int width);
QImage designSheet(const DesignSet& design, int width);

}  // namespace artgen
