#include "ui/FitWindow.h"

#include "ui/Chrome.h"
#include "ui/LayoutValues.h"
#include "ui/TableUnits.h"

namespace kestra::ui {

namespace lv = layout;

namespace {

// One dimension of the window: the table fills a screen up to its own size; a larger screen
// gets a window framed around it (`frame` pixels in all).
struct Extent {
    int window, surface, offset;
    bool framed;
};
Extent FitDimension(int screen, int table, int frame, int offset) {
    if (screen <= table) return {table, table, 0, false};
    return {table + frame, table, offset, true};
}

}  // namespace

TableFit ComputeFit(platform::ScreenSize screen) {
    TableFit fit;
    const bool reduced = screen.height < kTableHeight || screen.width < kTableWidth;
    fit.scale = reduced ? kReducedScale : 1.0;
    // The surface is the table at its scale, never larger: a reduced table on a screen between
    // its own size and the full table's would otherwise leave bare strips right and below.
    // A screen smaller than the reduced table still gets the whole table; the view draws it
    // smaller.
    const Extent h = FitDimension(screen.height, qRound(kTableHeight * fit.scale),
                                  lv::kTitleBar + lv::kSideFrame, lv::kTitleBar);
    const Extent w = FitDimension(screen.width, qRound(kTableWidth * fit.scale), 2 * lv::kSideFrame,
                                  lv::kSideFrame);
    fit.window.height = h.window;
    fit.surface = {w.offset, h.offset, w.surface, h.surface};
    fit.window.width = w.window;
    fit.framedHeight = h.framed;
    fit.framedWidth = w.framed;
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
