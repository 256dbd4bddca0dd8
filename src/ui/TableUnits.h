#pragma once
// Table units to surface pixels: the one place where the table's scale is applied.

#include <optional>

#include "ui/FitWindow.h"
#include "ui/Scene.h"

namespace kestra::ui {

// Table units for some of a control's left, top, width and height; unset ones stay as they are.
struct TableUnits {
    std::optional<double> left = std::nullopt, top = std::nullopt, width = std::nullopt,
                          height = std::nullopt;
};

// Sets the given fields of c to fixed + units x scale. `fixed` holds pixels that are already on
// the surface's scale (a position taken from another element, an offset the layout does not
// scale), so nothing is scaled twice. Positions stay fractional.
void PlaceScaled(Control& c, const TableFit& fit, const TableUnits& units, const Rect& fixed = {});

}  // namespace kestra::ui
