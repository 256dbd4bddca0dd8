#pragma once
// Creates and places the table's elements in table units, scaled once here.

#include "platform/SpriteStore.h"
#include "ui/FitWindow.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::ui {

// Places a control by table units: lefts and widths by the scale, tops and heights too.
void PlaceScaled(Control& c, const TableFit& fit, double left, double top, double width,
                 double height);

void LayOutTable(Window& main, const TableFit& fit, const SpriteTables& sprites,
                 const platform::SpriteStore& store);

}  // namespace kestra::ui
