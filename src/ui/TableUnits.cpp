/*
 * Moves and resizes a control from table units, scaling only the fields that are given.
 */
#include "ui/TableUnits.h"

namespace kestra::ui {

void PlaceScaled(Control& c, const TableFit& fit, const TableUnits& units, const Rect& fixed) {
    const auto scaled = [&](const std::optional<double>& v, double base, double current) {
        // Left 10 at scale 1.5 with a fixed left of 4 gives 19; an unset field keeps the control's
        // current value.
        return v ? base + *v * fit.scale : current;
    };
    c.SetGeometry(scaled(units.left, fixed.left, c.left()), scaled(units.top, fixed.top, c.top()),
                  scaled(units.width, fixed.width, c.width()),
                  scaled(units.height, fixed.height, c.height()));
}

}  // namespace kestra::ui
