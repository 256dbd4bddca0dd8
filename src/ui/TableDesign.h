#pragma once
// The table window as designed, before start-up adapts it to the screen: every element of the
// design with its picture, size, font and colour (full-size table units; chrome in window
// pixels).

#include "ui/LayoutValues.h"
#include "ui/Scene.h"

namespace kestra::ui {

// One designed element, created in `window` with its look.
Control& CreateDesignElement(Window& window, const layout::DesignElement& d, bool onWindow);

void CreateTableDesign(Window& main);

// Creates element k of an array as a copy of element 0, hidden and above the others, the way
// the layout adds array elements at start-up.
Control& CreateElement(Window& main, const QString& name, int k);

}  // namespace kestra::ui
