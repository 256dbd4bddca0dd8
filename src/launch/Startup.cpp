/*
 * Brings up the table window from the lobby's launch line. It takes the single-instance lock,
 * computes the fit and lays out the window, parses the line and fills the table state and
 * captions. It then builds the login frame and starts the connection. The fit is computed before
 * the design, the sprite tables and the layouts that read it. The login frame is built before the
 * credential is wiped. Each failure path shows a message and ends in the platform's Fail.
 */
#include "launch/Startup.h"

#include "launch/LoginPacket.h"
#include "table/SystemLines.h"
#include "ui/LayoutValues.h"
#include "ui/TableDesign.h"
#include "ui/TableLayout.h"

namespace kestra::launch {

namespace {

constexpr double kReducedLocationFont = 10;
// Locations longer than this many characters get a smaller font: ten characters keep the size,
// eleven drop it by 2.
constexpr int kLongLocationChars = 10;

// Used when the launch line cannot be parsed: tells the player, hands the lobby back, then fails
// the application. It is marked noreturn, so the caller needs no code after the call.
[[noreturn]] void Fail(table::Context& ctx) {
    ctx.platform.dialogs.ShowMessage(QString::fromUtf8(kStartFailedText), QString());
    ctx.lobby.Restore();
    ctx.platform.app.Fail();
    throw platform::ProgramEnded{};  // End never returns; this keeps the compiler sure of it
}

// Stops every queued transport job and clears the chat, expiry and hot-key flags, so the new table
// starts with no job running.
void ResetPumpAndFlags(table::Context& ctx) {
    table::TableState& t = ctx.table;
    ctx.transport.jobs.StopAll();
    t.chatAllowed = true;
    t.expiryCount = 0;
    t.hotKeyPressed = false;
    t.hiddenByHotKey = false;
}

void ShowLocation(table::Context& ctx, const ui::TableFit& fit, const QString& location) {
    ui::Control& label = ctx.main().At("Location");
    if (!fit.fullSize()) label.SetFontSize(kReducedLocationFont);
    // The shrink applies to whatever size the label has. With the reduced font of 10 and a
    // 12-character location the label ends at 8; at full size it ends 2 below the design's size.
    if (location.size() > kLongLocationChars) label.SetFontSize(label.fontSize() - 2);
    label.SetCaption(location);
}

// Shows the laid-out window with seat 0 as the player's seat and no reconnection, and brings the
// eight AnNiu buttons, the two word images and the chat label to the front.
void ShowTable(table::Context& ctx) {
    ui::Window& w = ctx.main();
    w.SetState(ui::WindowState::Normal);
    w.SetVisible(true);
    ctx.table.SetMySeat(0);
    ctx.table.reconnected = false;
    for (int k = 1; k <= 8; ++k) {
        w.At("AnNiu", k).SetVisible(true);
        w.At("AnNiu", k).BringToFront();
    }
    for (const char* name : {"imgword1", "imgword2", "Lbchat"}) {
        w.At(name).SetEnabled(true);
        w.At(name).BringToFront();
    }
}

}  // namespace

void Startup(table::Context& ctx, const StartupParts& parts, const QString& commandLine) {
    ui::TableFit& fit = parts.fit;
    platform::Platform& p = ctx.platform;
    if (!p.instanceLock.TryAcquire()) {
        p.dialogs.ShowMessage(QString::fromUtf8(kAlreadyRunningText),
                              QString::fromUtf8(kWarningTitle));
        ctx.lobby.Restore();
        p.app.Fail();
    }
    ctx.table.autoPlay = false;
    // The manual turn length; an automatic launch replaces it with 1 below.
    ctx.table.turnLength = 15;

    fit = ui::ComputeFit(p.screen.Size());
    ui::CreateTableDesign(ctx.main());
    ui::FitWindow(ctx.main(), fit);
    ResetPumpAndFlags(ctx);
    parts.sound.SetUp();

    ctx.transport.silenceCount = 0;
    ctx.sprites = ui::BuildSpriteTables(fit.fullSize());
    const ui::LayoutInputs layout{fit, ctx.sprites, p.sprites};
    ctx.table.buttonLocked.fill(false);
    ui::LayOutSeats(ctx.main(), layout, parts.hover);
    // Every button starts unlocked except the one the layout names as locked at start.
    ctx.table.buttonLocked[ui::layout::kLockedAtStart] = true;
    ctx.table.jackpotCount = 0;
    ctx.table.maxStake = 0;
    ui::LayOutPanels(ctx.main(), layout, parts.hover);

    const QString line = commandLine.trimmed();
    // A line that is empty after trimming gets its own message, apart from a line that fails to
    // parse.
    if (line.isEmpty()) {
        p.dialogs.ShowMessage(QString::fromUtf8(kNeedsLobbyText), QString::fromUtf8(kWarningTitle));
        p.app.Fail();
    }
    auto fields = ParseLaunchLine(line);
    if (!fields) Fail(ctx);
    ctx.table.watching = fields->watching;
    // The watch value from the line is stored as player 0's stat226.
    ctx.table.players[0].stat226 = fields->watchStat;
    ShowLocation(ctx, fit, fields->location);

    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), QString::fromUtf8(kConnectingLine));
    ctx.pump.Stop();
    ctx.transport.direct = true;

    // An automatic launch takes the caption and lobby title from the line and plays by itself with
    // one-second turns; otherwise both captions use the defaults.
    if (fields->automatic()) {
        ctx.main().SetCaption(fields->caption);
        ctx.lobby.SetTitle(fields->lobbyTitle);
        ctx.table.autoMode = true;
        ctx.table.autoPlay = true;
        ctx.table.turnLength = 1;
    } else {
        ctx.main().SetCaption(QString::fromUtf8(kDefaultCaption));
        ctx.lobby.SetTitle(QString::fromUtf8(kDefaultLobbyTitle));
    }
    ctx.lobby.EndWhenGone();

    // The connection keeps the login frame for reconnections. The credential is then overwritten
    // with zero characters before it is cleared, so afterwards only the frame holds it.
    parts.connection.login = BuildLoginPacket(*fields);
    fields->credential.fill(QChar('\0'));
    fields->credential.clear();
    parts.connection.fields = {fields->host,         fields->port,      fields->proxyType,
                               fields->proxyHost,    fields->proxyPort, fields->proxyUser,
                               fields->proxyPassword};

    // The connection is started before the table is shown.
    parts.link.StartConnection();
    ShowTable(ctx);
}

}  // namespace kestra::launch
