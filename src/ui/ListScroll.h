#pragma once

#include <algorithm>

#include "ui/Scene.h"

namespace kestra::ui {

// Scrolls a list so that line `topLine` shows first, as far as its lines go.
inline void ScrollTo(Control& list, int topLine) {
    const int last = std::max(0, static_cast<int>(list.lines().size()) - 1);
    list.SetTopLine(std::clamp(topLine, 0, last));
}

}  // namespace kestra::ui
