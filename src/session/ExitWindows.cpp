/*
 * Builds the two small exit windows on first use and drives them: the confirmation that the table
 * button toggles, confirms or cancels, and the notice shown when a table ends. ExitWindow and
 * NoticeWindow add controls only while a window has none, so later calls reuse the same controls.
 * Confirming and closing both hand the table to TableExit for clearing before the lobby is
 * restored. Unloading only hides a window, so its controls stay for the next showing.
 */
#include "session/ExitWindows.h"

#include "ui/SetSprite.h"

namespace kestra::session {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 150;

// Centres the fixed 320 by 150 window on the table window: a table at left 0 and 1024 wide puts it
// at left (1024 - 320) / 2 = 352.
void CentreOnTable(table::Context& ctx, ui::Window& window) {
    const ui::WindowGeometry& main = ctx.main().geometry();
    window.SetGeometry({main.left + (main.width - kWidth) / 2,
                        main.top + (main.height - kHeight) / 2, kWidth, kHeight});
}

ui::Control& Label(ui::Window& w, const char* name, double top, const QString& text) {
    ui::Control& label = w.Add(name, -1, ui::ControlKind::Label);
    label.SetGeometry(20, top, kWidth - 40, 24);
    label.SetColour(0xFFFFFF);
    label.SetFontSize(11);
    label.SetCaption(text);
    return label;
}

// Buttons sit 105 pixels down (kHeight - 45), 70 by 29, showing entry `entry` of the dialog button
// table; the right-hand one starts at 320 - 140 = 180.
void Button(table::Context& ctx, ui::Window& w, const char* name, double left, int entry) {
    ui::Control& button = w.Add(name, -1, ui::ControlKind::Picture);
    button.SetGeometry(left, kHeight - 45, 70, 29);
    ui::SetSprite(button, ctx.sprites.dialogButtons[entry], ctx.platform.sprites);
}

// The small windows are built on first use, like the game's own forms.
ui::Window& ExitWindow(table::Context& ctx) {
    ui::Window& w = ctx.scene.AddWindow("frmExit");
    if (w.controls().empty()) {
        w.SetOpacity(kExitWindowOpacity);
        Label(w, "Label1", 30, QString::fromUtf8(kExitQuestion));
        Label(w, "Label2", 60, QString::fromUtf8(kRunawayWarning));
        Button(ctx, w, "pbCloseMe", 70, 0);
        Button(ctx, w, "pbCancel", kWidth - 140, 2);
    }
    return w;
}

ui::Window& NoticeWindow(table::Context& ctx) {
    ui::Window& w = ctx.scene.AddWindow("frmOtherExit");
    if (w.controls().empty()) {
        w.SetOpacity(kExitWindowOpacity);
        Label(w, "Label1", 40, QString());
        Button(ctx, w, "imgOK", 70, 0);
        Button(ctx, w, "imgCancel", kWidth - 140, 2);
    }
    return w;
}

void Unload(table::Context& ctx, const char* name) {
    if (ui::Window* w = ctx.scene.FindWindow(name)) w->SetVisible(false);
}

}  // namespace

void ToggleExitWindow(table::Context& ctx) {
    ui::Window& w = ExitWindow(ctx);
    if (w.visible()) {
        w.SetVisible(false);
        return;
    }
    // The runaway warning shows only while a game runs and the player holds a seat rather than
    // watching.
    w.At("Label2").SetVisible(ctx.table.inGame && !ctx.table.watching);
    CentreOnTable(ctx, w);
    w.SetVisible(true);
}

void ConfirmExit(table::Context& ctx, TableExit& exit) {
    ctx.table.inGame = false;
    // The leave frame goes out before ClearTableForLobby, whose reset closes the socket.
    exit.LeaveIfConnected();
    exit.ClearTableForLobby();
    if (!ctx.lobby.Exists()) ctx.platform.app.Fail();
    ctx.main().SetState(ui::WindowState::Minimized);
    ctx.lobby.Restore();
    Unload(ctx, "frmExit");
}

void CancelExit(table::Context& ctx) {
    Unload(ctx, "frmExit");
}

void ShowExitNotice(table::Context& ctx, const QString& text) {
    ui::Window& w = NoticeWindow(ctx);
    w.At("Label1").SetCaption(text);
    CentreOnTable(ctx, w);
    w.SetTopMost(true);
    w.SetVisible(true);
}

void CloseExitNotice(table::Context& ctx, TableExit& exit) {
    exit.ClearTableForLobby();
    Unload(ctx, "frmOtherExit");
    ctx.lobby.Restore();
}

}  // namespace kestra::session
