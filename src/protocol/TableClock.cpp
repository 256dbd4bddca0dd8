/*
 * Shows the countdown number in green above the clock picture, or hides both; the number is raised
 * last so that it stays on top.
 */
#include "protocol/TableClock.h"

namespace kestra::protocol {

void ShowClock(client::Context& ctx, int seconds) {
    ui::Control& number = ctx.main().At("Number");
    ui::Control& clock = ctx.main().At("Time_Img");
    number.SetCaption(QString::number(seconds));
    number.SetColour(ui::kGreen);
    number.SetVisible(true);
    clock.SetVisible(true);
    clock.BringToFront();
    number.BringToFront();
}

void HideClock(client::Context& ctx) {
    ctx.main().At("Time_Img").SetVisible(false);
    ctx.main().At("Number").SetVisible(false);
}

}  // namespace kestra::protocol
