/*
 * Time_Img and its Number digits are shown, hidden and moved as a pair. The two placing functions
 * differ only in the layout spot they pass.
 */
#include "table/TableClock.h"

#include "ui/LayoutValues.h"
#include "ui/TableUnits.h"

namespace kestra::table {

void ShowClock(table::Context& ctx, int seconds) {
    ui::Control& number = ctx.main().At("Number");
    ui::Control& clock = ctx.main().At("Time_Img");
    number.SetCaption(QString::number(seconds));
    number.SetColour(ui::kGreen);
    number.SetVisible(true);
    clock.SetVisible(true);
    // The picture comes forward first and the digits second: the later BringToFront wins, so the
    // seconds stay above the clock.
    clock.BringToFront();
    number.BringToFront();
}

void HideClock(table::Context& ctx) {
    ctx.main().At("Time_Img").SetVisible(false);
    ctx.main().At("Number").SetVisible(false);
}

namespace {

void PlaceClock(Context& ctx, const ui::layout::Spot& spot) {
    namespace lv = ui::layout;
    ui::Control& clock = ctx.main().At("Time_Img");
    ui::PlaceScaled(clock, ctx.fit, {.left = spot.left, .top = spot.top});
    // This must follow the picture's placement, since the digits' offset is added to the clock's
    // newly scaled left and top.
    ui::PlaceScaled(ctx.main().At("Number"), ctx.fit,
                    {.left = lv::kClockDigitsOffset.left, .top = lv::kClockDigitsOffset.top},
                    {.left = clock.left(), .top = clock.top()});
}

}  // namespace

void PlaceClockAtCentre(Context& ctx) {
    PlaceClock(ctx, ui::layout::kCentreClock);
}

void PlaceClockForStaking(Context& ctx) {
    PlaceClock(ctx, ui::layout::kStakingClock);
}

}  // namespace kestra::table
