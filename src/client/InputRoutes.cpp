#include "client/InputRoutes.h"

#include "launch/ExitWindows.h"
#include "rules/Keypad.h"
#include "rules/PlayerActions.h"
#include "rules/Tiles.h"
#include "ui/Chrome.h"
#include "ui/Hover.h"
#include "ui/SideWindowActions.h"

namespace kestra::client {

namespace {

struct ClickRoute {
    const char* window;
    const char* control;
    int index;  // -1: any index
    void (*handler)(Context&);
    // Instead of handler, for a route of any index: gets the clicked element's index.
    void (*withIndex)(Context&, int index) = nullptr;
};

// A mouse event on an element of a control array (index) or a single control (-1).
struct MouseRoute {
    const char* window;
    const char* control;
    void (*handler)(Context&, int index);
};

ui::HoverTarget Hover(Context& ctx) {
    return {ctx.main(), ctx.hover, ctx.sprites, ctx.platform.sprites};
}

bool Continuing(const Context& ctx) {
    return ui::ShowsContinue(ctx.table.gameNumber, ctx.table.startPending);
}

void OverBottomBar(Context& ctx, int) {
    ui::ResetRowButtons(Hover(ctx), Continuing(ctx));
    ui::ResetStakeButtons(Hover(ctx));
    ctx.seams.hideHoverWindows();
}

void OverBareTable(Context& ctx, int) {
    ui::ResetRowButtons(Hover(ctx), Continuing(ctx));
    ui::ResetStakeButtons(Hover(ctx));
    ui::ResetKeypad(Hover(ctx));
    ctx.seams.hideHoverWindows();
    ui::ResetBankerChoice(Hover(ctx));
}

void OverChrome(Context& ctx, const char* button, int index) {
    ui::OverChromeButton(ctx.main(), ctx.hover, QString::fromLatin1(button), index);
}

void HideChatWindows(Context& ctx) {
    for (const char* name : {"Talk", "huifu"})
        if (ui::Window* window = ctx.scene.FindWindow(name)) window->SetVisible(false);
}

// Mouse moves over the table window. Table labels let moves through to what lies beneath them
// (the view reports that element), so the bare table and the bars see the mouse wherever no
// element of their own is over them.
constexpr MouseRoute kMoves[] = {
    {"MainForm", "AnNiu",
     [](Context& ctx, int k) { ui::OverRowButton(Hover(ctx), k, Continuing(ctx)); }},
    {"MainForm", "Operation", [](Context& ctx, int j) { ui::OverStakeButton(Hover(ctx), j); }},
    {"MainForm", "ImgNum", [](Context& ctx, int k) { ui::OverKey(Hover(ctx), k); }},
    {"MainForm", "imgqieguo", [](Context& ctx, int i) { ui::OverBankerChoice(Hover(ctx), i); }},
    {"MainForm", "imgword1", [](Context& ctx, int) { ui::OverPhrase(Hover(ctx), 1); }},
    {"MainForm", "imgword2", [](Context& ctx, int) { ui::OverPhrase(Hover(ctx), 2); }},
    {"MainForm", "imgLocation", [](Context& ctx, int) { ui::OverLocationStrip(Hover(ctx)); }},
    {"MainForm", "imgMingxi", [](Context& ctx, int) { ctx.seams.showRoundDetails(); }},
    {"MainForm", "Tou", [](Context& ctx, int p) { ctx.seams.showPlayerCard(p); }},
    {"MainForm", "imgDinglan", [](Context& ctx, int) { ctx.seams.hideHoverWindows(); }},
    {"MainForm", "imgDilan", OverBottomBar},
    {"MainForm", "Pic1", OverBareTable},
    {"MainForm", ui::kCloseButton, [](Context& ctx, int i) { OverChrome(ctx, ui::kCloseButton, i); }},
    {"MainForm", ui::kMinimiseButton,
     [](Context& ctx, int i) { OverChrome(ctx, ui::kMinimiseButton, i); }},
    {"MainForm", "LbMove", [](Context& ctx, int) { ui::OverDragStrip(ctx.main(), ctx.hover); }},
    {"MainForm", "", [](Context& ctx, int) { ui::OverFrame(ctx.main(), ctx.hover); }},
};

constexpr MouseRoute kDowns[] = {
    {"MainForm", ui::kCloseButton,
     [](Context& ctx, int i) { ui::ChromeButtonDown(ctx.main(), ui::kCloseButton, i); }},
    {"MainForm", ui::kMinimiseButton,
     [](Context& ctx, int i) { ui::ChromeButtonDown(ctx.main(), ui::kMinimiseButton, i); }},
};

constexpr MouseRoute kUps[] = {
    {"MainForm", ui::kCloseButton,
     [](Context& ctx, int i) { ui::ChromeButtonUp(ctx.main(), ui::kCloseButton, i); }},
    {"MainForm", ui::kMinimiseButton,
     [](Context& ctx, int i) { ui::ChromeButtonUp(ctx.main(), ui::kMinimiseButton, i); }},
};

bool RunMouseRoute(const MouseRoute* begin, const MouseRoute* end, Context& ctx,
                   const QString& window, const QString& control, int index) {
    for (const MouseRoute* route = begin; route != end; ++route) {
        if (window == QLatin1String(route->window) && control == QLatin1String(route->control)) {
            route->handler(ctx, index);
            return true;
        }
    }
    return false;
}

void MinimiseTable(Context& ctx) { ctx.main().SetState(ui::WindowState::Minimized); }

constexpr ClickRoute kClicks[] = {
    {"MainForm", "AnNiu", 8, launch::ToggleExitWindow},
    {"MainForm", "AnNiu", -1, nullptr, rules::AnNiu_Click},
    {"MainForm", "ImgNum", -1, nullptr, rules::ImgNum_Click},
    {"MainForm", "Operation", -1, nullptr, rules::Operation_Click},
    {"MainForm", "imgqieguo", -1, nullptr, rules::imgqieguo_Click},
    {"MainForm", ui::kCloseButton, 0, launch::ToggleExitWindow},
    {"MainForm", ui::kMinimiseButton, 0, MinimiseTable},
    {"frmExit", "pbCloseMe", -1, launch::ConfirmExit},
    {"frmExit", "pbCancel", -1, launch::CancelExit},
    {"frmOtherExit", "imgOK", -1, launch::CloseExitNotice},
    {"frmOtherExit", "imgCancel", -1, launch::CloseExitNotice},
    {"MainForm", "back_kst", -1, nullptr, rules::RevealOwnHand},
    {"Score", "Image1", -1, ui::Score_Image1_Click},
    {"Hero", "Image1", -1, ui::Hero_Image1_Click},
    {"Hero", "Num", -1, ui::Num_Click},
    {"Hero", "Grade", -1, nullptr, ui::Grade_Click},
    {"ChuPai", "Label1", -1, ui::ChuPai_Label1_Click},
};

// A double click on a leaderboard list shows the score board of that game.
constexpr ClickRoute kDoubleClicks[] = {
    {"Hero", "Num", -1, ui::Num_DblClick},
    {"Hero", "Grade", -1, nullptr, ui::Grade_DblClick},
};

bool RunClickRoute(const ClickRoute* begin, const ClickRoute* end, Context& ctx,
                   const QString& window, const QString& control, int index) {
    for (const ClickRoute* route = begin; route != end; ++route) {
        if (window == QLatin1String(route->window) && control == QLatin1String(route->control) &&
            (route->index < 0 || route->index == index)) {
            route->withIndex ? route->withIndex(ctx, index) : route->handler(ctx);
            return true;
        }
    }
    return false;
}

}  // namespace

bool RouteClick(Context& ctx, const QString& window, const QString& control, int index) {
    return RunClickRoute(std::begin(kClicks), std::end(kClicks), ctx, window, control, index);
}

bool RouteDoubleClick(Context& ctx, const QString& window, const QString& control, int index) {
    return RunClickRoute(std::begin(kDoubleClicks), std::end(kDoubleClicks), ctx, window, control,
                         index);
}

bool RouteMouseMove(Context& ctx, const QString& window, const QString& control, int index) {
    return RunMouseRoute(std::begin(kMoves), std::end(kMoves), ctx, window, control, index);
}

bool RouteMouseDown(Context& ctx, const QString& window, const QString& control, int index,
                    int button) {
    // Only the left button drags; any button presses a chrome button.
    if (window == QLatin1String("MainForm") && control == QLatin1String("LbMove")) {
        if (button != kLeftButton) return false;
        HideChatWindows(ctx);
        ui::StartDrag(ctx.main());
        return true;
    }
    // The score board's background drags it (the left button only).
    if (window == QLatin1String("Score") && control.isEmpty()) {
        ui::Score_MouseDown(ctx, button);
        return true;
    }
    return RunMouseRoute(std::begin(kDowns), std::end(kDowns), ctx, window, control, index);
}

bool RouteMouseUp(Context& ctx, const QString& window, const QString& control, int index, int) {
    return RunMouseRoute(std::begin(kUps), std::end(kUps), ctx, window, control, index);
}

bool RouteKey(Context& ctx, const QString& window, int key) {
    if (window != QLatin1String("MainForm")) return false;
    rules::Pic1_KeyDown(ctx, key);  // Esc, the hot key and Alt then C
    return true;
}

}  // namespace kestra::client
