#include "client/InputRoutes.h"

#include "chat/ChatWindows.h"
#include "rules/Keypad.h"
#include "rules/PlayerActions.h"
#include "rules/Tiles.h"
#include "session/ExitWindows.h"
#include "settings/SoundSettings.h"
#include "side/SideWindowActions.h"
#include "ui/Chrome.h"
#include "ui/Hover.h"

namespace kestra::client {

namespace {

struct ClickRoute {
    const char* window;
    const char* control;
    int index;  // -1: any index
    void (*handler)(Parts&);
    // Instead of handler, for a route of any index: gets the clicked element's index.
    void (*withIndex)(Parts&, int index) = nullptr;
};

// A mouse event on an element of a control array (index) or a single control (-1).
struct MouseRoute {
    const char* window;
    const char* control;
    void (*handler)(Parts&, int index);
};

ui::HoverTarget Hover(Parts& p) {
    return {p.ctx.main(), p.hover, p.ctx.sprites, p.ctx.platform.sprites};
}

bool Continuing(const Parts& p) {
    return ui::ShowsContinue(p.ctx.table.gameNumber, p.ctx.table.startPending);
}

void OverBottomBar(Parts& p, int) {
    ui::ResetRowButtons(Hover(p), Continuing(p));
    ui::ResetStakeButtons(Hover(p));
    side::HideHoverWindows(p.ctx);
}

void OverBareTable(Parts& p, int) {
    ui::ResetRowButtons(Hover(p), Continuing(p));
    ui::ResetStakeButtons(Hover(p));
    ui::ResetKeypad(Hover(p));
    side::HideHoverWindows(p.ctx);
    ui::ResetBankerChoice(Hover(p));
}

void OverChrome(Parts& p, const char* button, int index) {
    ui::OverChromeButton(p.ctx.main(), p.hover, QString::fromLatin1(button), index);
}

void HideChatWindows(Parts& p) {
    for (const char* name : {"Talk", "huifu"})
        if (ui::Window* window = p.ctx.scene.FindWindow(name)) window->SetVisible(false);
}

// Mouse moves over the table window. Table labels let moves through to what lies beneath them
// (the view reports that element), so the bare table and the bars see the mouse wherever no
// element of their own is over them.
constexpr MouseRoute kMoves[] = {
    {"MainForm", "AnNiu", [](Parts& p, int k) { ui::OverRowButton(Hover(p), k, Continuing(p)); }},
    {"MainForm", "Operation", [](Parts& p, int j) { ui::OverStakeButton(Hover(p), j); }},
    {"MainForm", "ImgNum", [](Parts& p, int k) { ui::OverKey(Hover(p), k); }},
    {"MainForm", "imgqieguo", [](Parts& p, int i) { ui::OverBankerChoice(Hover(p), i); }},
    {"MainForm", "imgword1", [](Parts& p, int) { ui::OverPhrase(Hover(p), 1); }},
    {"MainForm", "imgword2", [](Parts& p, int) { ui::OverPhrase(Hover(p), 2); }},
    {"MainForm", "imgLocation", [](Parts& p, int) { ui::OverLocationStrip(Hover(p)); }},
    {"MainForm", "imgMingxi", [](Parts& p, int) { side::ShowRoundDetails(p.ctx); }},
    {"MainForm", "Tou", [](Parts& p, int i) { side::ShowPlayerCard(p.ctx, i); }},
    {"MainForm", "imgDinglan", [](Parts& p, int) { side::HideHoverWindows(p.ctx); }},
    {"MainForm", "imgDilan", OverBottomBar},
    {"MainForm", "Pic1", OverBareTable},
    {"MainForm", ui::kCloseButton, [](Parts& p, int i) { OverChrome(p, ui::kCloseButton, i); }},
    {"MainForm", ui::kMinimiseButton,
     [](Parts& p, int i) { OverChrome(p, ui::kMinimiseButton, i); }},
    {"MainForm", "LbMove", [](Parts& p, int) { ui::OverDragStrip(p.ctx.main(), p.hover); }},
    {"MainForm", "", [](Parts& p, int) { ui::OverFrame(p.ctx.main(), p.hover); }},
};

// The leaderboard's lists follow the line picked as the button goes down, so that a release
// outside the list leaves them in step.
constexpr MouseRoute kDowns[] = {
    {"Hero", "Num", [](Parts& p, int) { side::Num_Click(p.ctx); }},
    {"Hero", "Grade", [](Parts& p, int k) { side::Grade_Click(p.ctx, k); }},
    {"MainForm", ui::kCloseButton,
     [](Parts& p, int i) { ui::ChromeButtonDown(p.ctx.main(), ui::kCloseButton, i); }},
    {"MainForm", ui::kMinimiseButton,
     [](Parts& p, int i) { ui::ChromeButtonDown(p.ctx.main(), ui::kMinimiseButton, i); }},
};

constexpr MouseRoute kUps[] = {
    {"MainForm", ui::kCloseButton,
     [](Parts& p, int i) { ui::ChromeButtonUp(p.ctx.main(), ui::kCloseButton, i); }},
    {"MainForm", ui::kMinimiseButton,
     [](Parts& p, int i) { ui::ChromeButtonUp(p.ctx.main(), ui::kMinimiseButton, i); }},
};

bool RunMouseRoute(const MouseRoute* begin, const MouseRoute* end, Parts& p, const QString& window,
                   const QString& control, int index) {
    for (const MouseRoute* route = begin; route != end; ++route) {
        if (window == QLatin1String(route->window) && control == QLatin1String(route->control)) {
            route->handler(p, index);
            return true;
        }
    }
    return false;
}

void MinimiseTable(Parts& p) {
    p.ctx.main().SetState(ui::WindowState::Minimized);
}

// A route for a single control (handler) or for any element of an array (withIndex).
void ToggleExit(Parts& p) {
    session::ToggleExitWindow(p.ctx);
}

// The chat's two buttons of the row: send (0) and the history (1).
void ChatButton(Parts& p, int k) {
    if (p.ctx.table.buttonLocked[static_cast<std::size_t>(k)]) return;
    k == 0 ? p.chat.SendButton() : p.chat.HistoryButton();
}

int SelectedLine(Parts& p, const char* window, const char* list) {
    ui::Window* w = p.ctx.scene.FindWindow(QString::fromLatin1(window));
    const ui::Control* c = w ? w->Find(QLatin1String(list)) : nullptr;
    return c ? c->selected() : -1;
}

constexpr ClickRoute kClicks[] = {
    {"MainForm", "AnNiu", 0, [](Parts& p) { ChatButton(p, 0); }},
    {"MainForm", "AnNiu", 1, [](Parts& p) { ChatButton(p, 1); }},
    {"MainForm", "AnNiu", settings::kSettingsButton,
     [](Parts& p) { settings::ToggleSettingsWindow(p.ctx); }},
    {"MainForm", "AnNiu", -1, nullptr, [](Parts& p, int k) { rules::AnNiu_Click(p.ctx, k); }},
    {"MainForm", "ImgNum", -1, nullptr, [](Parts& p, int k) { rules::ImgNum_Click(p.ctx, k); }},
    {"MainForm", "Operation", -1, nullptr,
     [](Parts& p, int i) { rules::Operation_Click(p.ctx, p.hover, p.sound, i); }},
    {"MainForm", "imgqieguo", -1, nullptr,
     [](Parts& p, int i) { rules::imgqieguo_Click(p.ctx, i); }},
    {"MainForm", ui::kCloseButton, 0, ToggleExit},
    {"MainForm", ui::kMinimiseButton, 0, MinimiseTable},
    {"frmExit", "pbCloseMe", -1, [](Parts& p) { session::ConfirmExit(p.ctx, p.exit); }},
    {"frmExit", "pbCancel", -1, [](Parts& p) { session::CancelExit(p.ctx); }},
    {"frmOtherExit", "imgOK", -1, [](Parts& p) { session::CloseExitNotice(p.ctx, p.exit); }},
    {"frmOtherExit", "imgCancel", -1, [](Parts& p) { session::CloseExitNotice(p.ctx, p.exit); }},
    {"MainForm", "back_kst", -1, nullptr, [](Parts& p, int i) { rules::RevealOwnHand(p.ctx, i); }},
    {"Score", "Image1", -1, [](Parts& p) { side::Score_Image1_Click(p.ctx); }},
    {"Hero", "Image1", -1, [](Parts& p) { side::Hero_Image1_Click(p.ctx); }},
    {"ChuPai", "Label1", -1, [](Parts& p) { side::ChuPai_Label1_Click(p.ctx); }},
    {"MainForm", "Tou", -1, nullptr, [](Parts& p, int i) { p.chat.PictureClick(i); }},
    {"MainForm", "Lbchat", -1, [](Parts& p) { p.chat.HistoryButton(); }},
    {"MainForm", "imgword1", -1, [](Parts& p) { p.chat.PhraseButton(1); }},
    {"MainForm", "imgword2", -1, [](Parts& p) { p.chat.PhraseButton(2); }},
    {"Talk", "Label1", -1, [](Parts& p) { chat::HideHistory(p.ctx); }},
    {"huifu", "Label1", -1, [](Parts& p) { chat::HideReplies(p.ctx); }},
    {settings::kWindow, "Command2", -1, nullptr,
     [](Parts& p, int k) { settings::Command2_Click(p.ctx, p.sound, k); }},
    {settings::kWindow, "Command1", -1, nullptr,
     [](Parts& p, int i) { settings::Command1_Click(p.ctx, p.sound, i); }},
};

// A double click on a leaderboard list shows the score board of that game.
constexpr ClickRoute kDoubleClicks[] = {
    {"Hero", "Num", -1, [](Parts& p) { side::Num_DblClick(p.ctx); }},
    {"Hero", "Grade", -1, nullptr, [](Parts& p, int k) { side::Grade_DblClick(p.ctx, k); }},
    // A double click on a quick reply or a voice phrase says it.
    {"huifu", "List1", -1,
     [](Parts& p) { p.chat.PhraseDoubleClick(1, SelectedLine(p, "huifu", "List1")); }},
    {"huifu", "List2", -1,
     [](Parts& p) { p.chat.PhraseDoubleClick(2, SelectedLine(p, "huifu", "List2")); }},
};

bool RunClickRoute(const ClickRoute* begin, const ClickRoute* end, Parts& p, const QString& window,
                   const QString& control, int index) {
    for (const ClickRoute* route = begin; route != end; ++route) {
        if (window == QLatin1String(route->window) && control == QLatin1String(route->control) &&
            (route->index < 0 || route->index == index)) {
            route->withIndex ? route->withIndex(p, index) : route->handler(p);
            return true;
        }
    }
    return false;
}

// A key in a window (an empty control: the window's own keys) or in one of its text boxes.
// The handler returns true when the key is used up.
struct KeyRoute {
    const char* window;
    const char* control;
    bool (*handler)(Parts&, int key);
};

// Keys going down, by virtual key code.
constexpr KeyRoute kKeyDowns[] = {
    // Esc, the hot key, and Alt then C.
    {"MainForm", "",
     [](Parts& p, int key) {
         rules::Pic1_KeyDown(p.ctx, key);
         return true;
     }},
    // The hot key works in the chat box too; every other key goes on to the box.
    {"MainForm", "Chat",
     [](Parts& p, int key) {
         if (key != rules::kHotKey) return false;
         rules::HotKeyAction(p.ctx);
         return true;
     }},
    // Alt then C in the history hides it.
    {"Talk", "",
     [](Parts& p, int key) {
         p.chat.HistoryKeyDown(key);
         return true;
     }},
};

// Characters typed, by character code.
constexpr KeyRoute kKeyPresses[] = {
    // Enter sends the line; Backspace may leave private mode.
    {"MainForm", "Chat", [](Parts& p, int character) { return p.chat.BoxKeyPress(character); }},
};

bool RunKeyRoute(const KeyRoute* begin, const KeyRoute* end, Parts& p, const QString& window,
                 const QString& control, int key) {
    for (const KeyRoute* route = begin; route != end; ++route)
        if (window == QLatin1String(route->window) && control == QLatin1String(route->control))
            return route->handler(p, key);
    return false;
}

}  // namespace

bool RouteClick(Parts& p, const QString& window, const QString& control, int index) {
    return RunClickRoute(std::begin(kClicks), std::end(kClicks), p, window, control, index);
}

bool RouteDoubleClick(Parts& p, const QString& window, const QString& control, int index) {
    return RunClickRoute(std::begin(kDoubleClicks), std::end(kDoubleClicks), p, window, control,
                         index);
}

bool RouteMouseMove(Parts& p, const QString& window, const QString& control, int index) {
    return RunMouseRoute(std::begin(kMoves), std::end(kMoves), p, window, control, index);
}

bool RouteMouseDown(Parts& p, const QString& window, const QString& control, int index,
                    int button) {
    // Only the left button drags; any button presses a chrome button.
    if (window == QLatin1String("MainForm") && control == QLatin1String("LbMove")) {
        if (button != kLeftButton) return false;
        HideChatWindows(p);
        ui::StartDrag(p.ctx.main());
        return true;
    }
    // The score board's background drags it (the left button only).
    if (window == QLatin1String("Score") && control.isEmpty()) {
        side::Score_MouseDown(p.ctx, button);
        return true;
    }
    return RunMouseRoute(std::begin(kDowns), std::end(kDowns), p, window, control, index);
}

bool RouteMouseUp(Parts& p, const QString& window, const QString& control, int index, int) {
    return RunMouseRoute(std::begin(kUps), std::end(kUps), p, window, control, index);
}

bool RouteBoxKeyDown(Parts& p, const QString& window, const QString& control, int key) {
    return RunKeyRoute(std::begin(kKeyDowns), std::end(kKeyDowns), p, window, control, key);
}

bool RouteBoxKeyPress(Parts& p, const QString& window, const QString& control, int character) {
    return RunKeyRoute(std::begin(kKeyPresses), std::end(kKeyPresses), p, window, control,
                       character);
}

void RouteBoxEdited(Parts& p, const QString& window, const QString& control) {
    if (window == QLatin1String("MainForm") && control == QLatin1String("Chat"))
        p.chat.BoxChanged();
}

bool RouteKey(Parts& p, const QString& window, int key) {
    return RunKeyRoute(std::begin(kKeyDowns), std::end(kKeyDowns), p, window, QString(), key);
}

}  // namespace kestra::client
