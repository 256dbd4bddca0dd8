#include "session/TableExit.h"

#include "codec/Outgoing.h"
#include "net/FrameIo.h"
#include "table/Pause.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"
#include "table/SystemLines.h"
#include "ui/Coins.h"

namespace kestra::session {

namespace {

// Bounds the wait for a closing socket; our sockets report closed at once, but a wait must
// never hang the table.
constexpr std::int64_t kCloseWaitMs = 3000;
constexpr const char* kHistoryFile = "\\info.mw";

}  // namespace

void TableExit::StopTraffic() {
    ctx_.transport.jobs.StopAll();
    ctx_.pump.Stop();
    ctx_.keepAlive.SetEnabled(false);
}

void TableExit::ClearPositions() {
    ui::Window& w = ctx_.main();
    for (int p = 0; p < table::kPositions; ++p) {
        w.At("Tou", p).SetSprite(-1);
        for (const char* label : {"Nid", "Cash", "Level"}) w.At(label, p).SetCaption(QString());
        // Ready marks of this table must not count for the next one.
        w.At("OK", p).SetVisible(false);
        for (const char* board : {"Score", "Hero"}) {
            if (ui::Window* side = ctx_.scene.FindWindow(board)) {
                side->At("ID", p).SetCaption(QString());
                side->At("Tou", p).SetSprite(-1);
            }
        }
        ctx_.table.seats[p] = {};
        ctx_.table.players[p] = {};
        w.At("Speak", p).SetVisible(false);
        w.At("speak2", p).SetVisible(false);
        w.At("result", p).SetVisible(false);
    }
    for (const char* label :
         {"lblYZcoin", "lblCaiChi", "lblTiaoShu", "Cash_other1", "Cash_other2", "Cash_other3"})
        w.At(label).SetCaption(QString());
    // A seat taken again after a reset counts its players from zero.
    ctx_.table.playerCount = 0;
}

// The side windows that hold this table's games: their lists (and the round details' amounts
// and names) are emptied and the windows hidden, since the game numbers of the next table
// start again.
void TableExit::ClearSideWindows() {
    for (const char* name : {"Score", "Hero", "frmMingXi"}) {
        ui::Window* side = ctx_.scene.FindWindow(name);
        if (!side) continue;
        const bool details = side->name() == QLatin1String("frmMingXi");
        for (const auto& [key, control] : side->controls()) {
            if (control->kind() == ui::ControlKind::List) control->ClearLines();
            if (details && control->kind() == ui::ControlKind::Label)
                control->SetCaption(QString());
        }
        side->SetVisible(false);
    }
}

void TableExit::UnloadExitWindows() {
    for (const char* name : {"frmOtherExit", "frmExit"})
        if (ui::Window* window = ctx_.scene.FindWindow(name)) window->SetVisible(false);
}

void TableExit::LeaveTable() {
    const net::Packet leave = codec::LeaveOrContinue(ctx_.table.MySeat(), false);
    StopTraffic();
    net::WriteFrame(ctx_.platform.socket, leave);
    table::PauseSeconds(ctx_, ctx_.table.reconnected ? 0.8 : 0.4);
}

void TableExit::ResetTable() {
    ctx_.table.inGame = false;
    // The connection goes: a login written on it can no longer be answered.
    ctx_.table.loginSent = false;
    ctx_.table.buttonLocked[2] = true;
    StopTraffic();
    table::Sysmsg(ctx_.main(), 0).ClearLines();
    table::Sysmsg(ctx_.main(), 1).ClearLines();

    platform::TcpSocket& socket = ctx_.platform.socket;
    socket.Close();
    ctx_.platform.loop.ProcessEventsUntil([&] { return !socket.IsConnected(); },
                                          ctx_.platform.clock.NowMs() + kCloseWaitMs);

    ClearPositions();
    // Nothing the previous table showed or counted survives: typed digits, coins, the boards,
    // the round details, the prepared mark and the arrivals counted.
    ctx_.main().At("Label13").SetCaption(QString());
    ctx_.table.chosenStake = 0;
    ui::UnloadCoins(ctx_.main(), ctx_.table.coinSprites);
    ClearSideWindows();
    ctx_.table.tablePrepared = false;
    ctx_.table.infoArrivals = 0;
    chat_.Clear();
    UnloadExitWindows();
    platform::Files& own = ctx_.platform.files.State();
    if (own.Exists(kHistoryFile)) own.Remove(kHistoryFile);
    ctx_.table.history = {};

    ctx_.transport.ClearRings();
    ctx_.transport.holdSends = false;
    ctx_.table.expiryCount = 0;
    ctx_.table.hotKeyPressed = false;
    // The next sitting starts afresh: no games played, the start button, no lit phrases.
    ctx_.table.runningScore.fill(0);
    ctx_.table.gameNumber = 0;
    ctx_.table.startPending = true;
    hover_.phrase1 = false;
    hover_.phrase2 = false;
}

void TableExit::LeaveIfConnected() {
    if (!ctx_.platform.socket.IsConnected()) return;
    ctx_.transport.jobs.Stop(table::kConnectionCheckSlot);
    LeaveTable();
}

void TableExit::LeaveAndReset() {
    LeaveIfConnected();
    ResetTable();
}

void TableExit::ClearTableForLobby() {
    ctx_.table.tablePrepared = false;
    ResetTable();
    table::ClearRoundState(ctx_);
    table::ResetTableDisplay(ctx_);
}

void TableExit::ReturnToLobby(const QString& line) {
    ctx_.main().SetState(ui::WindowState::Minimized);
    ctx_.lobby.Restore();
    ClearTableForLobby();
    if (!line.isEmpty()) table::ShowOnlyLine(table::Sysmsg(ctx_.main(), 0), line);
}

}  // namespace kestra::session
