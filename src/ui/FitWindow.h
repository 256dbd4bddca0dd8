#pragma once
// Sizing the table window to the screen and choosing the table's scale.

#include "platform/Screen.h"
#include "ui/Scene.h"

namespace kestra::ui {

inline constexpr int kTableWidth = 1024;
inline constexpr int kTableHeight = 768;
inline constexpr double kReducedScale = 0.78125;

struct TableFit {
    WindowGeometry window;      // the main window, in screen pixels
    WindowGeometry surface;     // Pic1 inside it
    double scale = 1.0;         // both directions: lefts and widths, tops and heights
    bool framedWidth = false;   // the screen is wider than the table: side frame
    bool framedHeight = false;  // the screen is taller than the table: title bar and bottom
    bool fullSize() const { return scale == 1.0; }
    bool framed() const { return framedWidth || framedHeight; }
};

// Either dimension of the screen below the full table's selects the reduced scale. Then each
// dimension independently: the surface is the table at that scale, in a window of the same
// size where the screen is no larger, framed around it where the screen is larger. A screen
// smaller than the reduced table gets a window larger than itself (the view draws it smaller).
TableFit ComputeFit(platform::ScreenSize screen);

// Applies a fit to the designed window: its size, the surface Pic1 and its background, the
// frame where the screen is larger than the table, and on the reduced table the smaller
// background, message font and bars. Both bars end up at the surface's top and bottom.
void FitWindow(Window& main, const TableFit& fit);

}  // namespace kestra::ui
