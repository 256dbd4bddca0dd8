#include "ui/FitWindow.h"

namespace kestra::ui {

namespace {

constexpr int kFramedWidth = 1040;
constexpr int kFramedHeight = 796;
constexpr int kSideFrame = 8;
constexpr int kTitleBar = 20;

}  // namespace

TableFit ComputeFit(platform::ScreenSize screen) {
    TableFit fit;
    if (screen.height <= kTableHeight) {
        fit.window.height = fit.surface.height = screen.height;
    } else {
        fit.framedHeight = true;
        fit.window.height = kFramedHeight;
        fit.surface.height = kFramedHeight - kTitleBar - kSideFrame;
        fit.surface.top = kTitleBar;
    }
    if (screen.width <= kTableWidth) {
        fit.window.width = fit.surface.width = screen.width;
    } else {
        fit.framedWidth = true;
        fit.window.width = kFramedWidth;
        fit.surface.width = kFramedWidth - 2 * kSideFrame;
        fit.surface.left = kSideFrame;
    }
    const bool reduced = screen.height < kTableHeight || screen.width < kTableWidth;
    fit.scale = reduced ? kReducedScale : 1.0;
    return fit;
}

void ApplyFit(Window& main, const TableFit& fit) {
    main.SetGeometry(fit.window);
    Control& pic1 = main.Add("Pic1", -1, ControlKind::Picture);
    pic1.SetGeometry(fit.surface.left, fit.surface.top, fit.surface.width, fit.surface.height);
}

}  // namespace kestra::ui
