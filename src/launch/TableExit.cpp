/*
 * Takes the player off the table and back to the lobby. LeaveTable stops traffic and writes the
 * leave frame straight to the socket. ResetTable closes the socket, waits a bounded time for it to
 * report closed, and wipes seats, labels, queues and per-sitting counters. The other functions
 * combine these two: LeaveIfConnected sends the leave frame only while connected, and
 * ReturnToLobby minimises the window and restores the lobby before clearing. Sysmsg and
 * ShowOnlyLine give access to the two system message lists that carry status lines.
 */
#include "launch/TableExit.h"

#include "net/FrameIo.h"
#include "protocol/Pause.h"
#include "protocol/RoundReset.h"

namespace kestra::launch {

namespace {

// Bounds the wait for a closing socket; our sockets report closed at once, but a wait must
// never hang the table.
constexpr std::int64_t kCloseWaitMs = 3000;
// Removed on each reset when it exists, so the next sitting does not find it.
constexpr const char* kHistoryFile = "\\info.mw";

// Stops the queued jobs, the pump and the keep-alive timer together, so nothing queued goes out
// during a leave or while the socket closes.
void StopTraffic(client::Context& ctx) {
    ctx.transport.jobs.StopAll();
    ctx.pump.Stop();
    ctx.keepAlive.SetEnabled(false);
}

// For each of the kPositions seats, blanks the main window's controls and the Score and Hero
// boards, and resets the seat and player records to their defaults.
void ClearPositions(client::Context& ctx) {
    ui::Window& w = ctx.main();
    for (int p = 0; p < protocol::kPositions; ++p) {
        w.At("Tou", p).SetSprite(-1);
        for (const char* label : {"Nid", "Cash", "Level"}) w.At(label, p).SetCaption(QString());
        // Ready marks of this table must not count for the next one.
        w.At("OK", p).SetVisible(false);
        for (const char* board : {"Score", "Hero"}) {
            // A board that is not open is skipped.
            if (ui::Window* side = ctx.scene.FindWindow(board)) {
                side->At("ID", p).SetCaption(QString());
                side->At("Tou", p).SetSprite(-1);
            }
        }
        ctx.table.seats[p] = {};
        ctx.table.players[p] = {};
        w.At("Speak", p).SetVisible(false);
        w.At("speak2", p).SetVisible(false);
        w.At("result", p).SetVisible(false);
    }
    for (const char* label : {"lblYZcoin", "lblCaiChi", "lblTiaoShu", "Cash_other1",
                              "Cash_other2", "Cash_other3"})
        w.At(label).SetCaption(QString());
    // A seat taken again after a reset counts its players from zero.
    ctx.table.playerCount = 0;
}

void UnloadExitWindows(client::Context& ctx) {
    for (const char* name : {"frmOtherExit", "frmExit"})
        if (ui::Window* window = ctx.scene.FindWindow(name)) window->SetVisible(false);
}

}  // namespace

ui::Control& Sysmsg(client::Context& ctx, int index) {
    return ctx.main().Add("Sysmsg", index, ui::ControlKind::List);
}

void ShowOnlyLine(ui::Control& list, const QString& line) {
    list.ClearLines();
    list.AddLine(line);
}

void LeaveTable(client::Context& ctx) {
    // Built before traffic stops, while the seat is still known. Byte 15 set to 0 makes it the
    // leave form rather than the continue form.
    const net::Packet leave = [&] {
        net::Packet p = net::Packet::FromSeat(net::cmd::kLeaveOrContinue, ctx.table.MySeat());
        p[15] = 0;
        return p;
    }();
    StopTraffic(ctx);
    // Written directly instead of queued, because the pump that sends the queue has just been
    // stopped.
    net::WriteFrame(ctx.platform.socket, leave);
    // The pause gives the frame time to go out before the socket is closed; a reconnected session
    // waits 0.8 s instead of 0.4 s.
    protocol::PauseSeconds(ctx, ctx.table.reconnected ? 0.8 : 0.4);
}

void ResetTable(client::Context& ctx) {
    ctx.table.inGame = false;
    ctx.table.buttonLocked[2] = true;
    StopTraffic(ctx);
    Sysmsg(ctx, 0).ClearLines();
    Sysmsg(ctx, 1).ClearLines();

    platform::TcpSocket& socket = ctx.platform.socket;
    socket.Close();
    // Events are processed until the socket reports closed or the deadline passes, so the clearing
    // below runs after the connection is down.
    ctx.platform.loop.ProcessEventsUntil([&] { return !socket.IsConnected(); },
                                         ctx.platform.clock.NowMs() + kCloseWaitMs);

    ClearPositions(ctx);
    ctx.seams.clearChatHistory();
    UnloadExitWindows(ctx);
    if (ctx.platform.files.Exists(kHistoryFile)) ctx.platform.files.Remove(kHistoryFile);

    // Queued bytes of this connection must not reach the next one.
    ctx.transport.ClearRings();
    ctx.table.expiryCount = 0;
    ctx.table.hotKeyPressed = false;
    // The next sitting starts afresh: no games played, the start button, no lit phrases.
    ctx.table.runningScore.fill(0);
    ctx.table.gameNumber = 0;
    ctx.table.startPending = true;
    ctx.hover.phrase1 = false;
    ctx.hover.phrase2 = false;
}

void LeaveIfConnected(client::Context& ctx) {
    if (!ctx.platform.socket.IsConnected()) return;
    ctx.transport.jobs.Stop(net::kConnectionCheckSlot);
    LeaveTable(ctx);
}

// The leave frame goes first, because ResetTable closes the socket.
void LeaveAndReset(client::Context& ctx) {
    LeaveIfConnected(ctx);
    ResetTable(ctx);
}

void ClearTableForLobby(client::Context& ctx) {
    // With tablePrepared false, the continue countdown prepares the table again before it sends
    // its continue frame.
    ctx.table.tablePrepared = false;
    ResetTable(ctx);
    protocol::ClearRoundState(ctx);
    protocol::ResetTableDisplay(ctx);
}

void ReturnToLobby(client::Context& ctx, const QString& line) {
    ctx.main().SetState(ui::WindowState::Minimized);
    ctx.lobby.Restore();
    ClearTableForLobby(ctx);
    // Added after ResetTable has emptied both lists, so the line survives the clearing.
    if (!line.isEmpty()) ShowOnlyLine(Sysmsg(ctx, 0), line);
}

}  // namespace kestra::launch
