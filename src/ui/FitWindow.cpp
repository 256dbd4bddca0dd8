#include "ui/FitWindow.h"

#include "ui/Chrome.h"
#include "ui/LayoutValues.h"
#include "ui/TableUnits.h"

namespace kestra::ui {

namespace lv = layout;

TableFit ComputeFit(platform::ScreenSize screen) {
    TableFit fit;
    if (screen.height <= kTableHeight) {
        fit.window.height = fit.surface.height = screen.height;
    } else {
        fit.framedHeight = true;
        fit.window.height = lv::kFramedHeight;
        fit.surface.height = lv::kFramedHeight - lv::kTitleBar - lv::kSideFrame;
        fit.surface.top = lv::kTitleBar;
    }
    if (screen.width <= kTableWidth) {
        fit.window.width = fit.surface.width = screen.width;
    } else {
        fit.framedWidth = true;
        fit.window.width = lv::kFramedWidth;
        fit.surface.width = lv::kFramedWidth - 2 * lv::kSideFrame;
        fit.surface.left = lv::kSideFrame;
    }
    const bool reduced = screen.height < kTableHeight || screen.width < kTableWidth;
    fit.scale = reduced ? kReducedScale : 1.0;
    return fit;
}

namespace {

void PrepareReducedTable(Window& main, const TableFit& fit) {
    for (int k = 0; k < 2; ++k) main.At("Sysmsg", k).SetFontSize(lv::kReducedMessageFont);
    Control& bottom = main.At("imgDilan");
    PlaceScaled(bottom, fit, {.height = lv::kReducedBottomBarHeight});
    bottom.Resize(lv::kReducedBarWidth, bottom.height());
    bottom.SetStretch(true);
    Control& top = main.At("imgDinglan");
    PlaceScaled(top, fit, {.height = lv::kReducedTopBarHeight});
    top.Resize(lv::kReducedBarWidth, top.height());
    top.SetStretch(true);
}

}  // namespace

void FitWindow(Window& main, const TableFit& fit) {
    main.SetGeometry(fit.window);
    Control& pic1 = main.Add("Pic1", -1, ControlKind::Picture);
    pic1.SetGeometry(fit.surface.left, fit.surface.top, fit.surface.width, fit.surface.height);
    pic1.SetSprite(-1);
    // The frame follows the window's final size, painted once for both framed dimensions.
    if (fit.framed()) PaintFrame(main);
    if (fit.fullSize()) {
        pic1.SetPicture(QString::fromLatin1(lv::kFullBackground));
    } else {
        // The reduced background is Pic2's picture, drawn at its own size from the corner.
        pic1.SetPicture(main.At("Pic2").picture());
        PrepareReducedTable(main, fit);
    }
    Control& bottom = main.At("imgDilan");
    bottom.Move(0, pic1.height() - bottom.height());
    main.At("imgDinglan").Move(0, 0);
}

}  // namespace kestra::ui
