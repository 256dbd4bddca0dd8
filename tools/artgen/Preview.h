// A mock-up of the full-size table with the artwork at its layout places,
// for judging the pieces together. Not shipped; written on request.
#pragma once

#include "Families.h"

namespace artgen {

QImage tablePreview(const SpriteSet& sprites, const DesignSet& design, const QString& table);

}  // namespace artgen
