#include "connection/Reconnection.h"

#include "codec/Outgoing.h"
#include "connection/LoginWrite.h"
#include "session/ExitWindows.h"
#include "table/PumpJobs.h"
#include "table/SystemLines.h"
#include "ui/SetSprite.h"

namespace kestra::connection {

namespace {

// frmReconnect, in window pixels: never shown, but laid out like the other small windows.
constexpr int kWidth = 320;
constexpr int kHeight = 150;
constexpr double kLabelLeft = 20;
constexpr double kLabelTop = 40;
constexpr double kLabelHeight = 24;
constexpr double kLabelFont = 11;
constexpr double kButtonTop = kHeight - 45;
constexpr double kButtonWidth = 70;
constexpr double kButtonHeight = 29;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The two picture buttons and their entries in the dialog button table (OK, cancel).
struct ButtonPlace {
    const char* name;
    double left;
    int entry;
};
constexpr ButtonPlace kButtons[] = {{"imgOK", 70, 0}, {"imgCancel", kWidth - 140, 2}};

}  // namespace

Reconnector::Reconnector(table::Context& ctx, Connection& connection, session::TableExit& exit,
                         Proxy& proxy)
    : ctx_(ctx),
      connection_(connection),
      exit_(exit),
      proxy_(proxy),
      countdownTimer_(ctx.platform.loop.CreateTimer()),
      attemptTimer_(ctx.platform.loop.CreateTimer()),
      loginWatch_(ctx.platform.loop.CreateTimer()) {
    loginWatch_->SetInterval(kReconnectLoginWatchMs);
    loginWatch_->SetCallback([this] { LoginWatchTick(); });
    countdownTimer_->SetInterval(kReconnectStartTickMs);
    countdownTimer_->SetCallback([this] { CountdownTick(); });
    attemptTimer_->SetInterval(kReconnectAttemptMs);
    attemptTimer_->SetCallback([this] { AttemptTick(); });
}

// The small window is built on first use, like the game's own forms.
ui::Window& Reconnector::Window() {
    ui::Window& w = ctx_.scene.AddWindow("frmReconnect");
    if (!w.controls().empty()) return w;
    w.SetOpacity(session::kExitWindowOpacity);
    ui::Control& label = w.Add("lbTime", -1, ui::ControlKind::Label);
    label.SetGeometry(kLabelLeft, kLabelTop, kWidth - 2 * kLabelLeft, kLabelHeight);
    label.SetColour(kWhite);
    label.SetFontSize(kLabelFont);
    for (const ButtonPlace& place : kButtons) {
        ui::Control& button = w.Add(place.name, -1, ui::ControlKind::Picture);
        button.SetGeometry(place.left, kButtonTop, kButtonWidth, kButtonHeight);
        ui::SetSprite(button, ctx_.sprites.dialogButtons[place.entry], ctx_.platform.sprites);
    }
    const ui::WindowGeometry& main = ctx_.main().geometry();
    w.SetGeometry({main.left + (main.width - kWidth) / 2, main.top + (main.height - kHeight) / 2,
                   kWidth, kHeight});
    return w;
}

void Reconnector::ShowCountdown() {
    Window().At("lbTime").SetCaption(QString::number(ctx_.table.reconnectCountdown) +
                                     QString::fromUtf8(kReconnectCountdownSuffix));
}

void Reconnector::Start() {
    // A loss found while an earlier reconnection still runs starts afresh with its own attempts.
    ctx_.table.reconnectAttempts = 0;
    ctx_.table.reconnectCountdown = 0;
    awaitingAnswer_ = false;
    ShowCountdown();
    countdownTimer_->SetEnabled(true);
    attemptTimer_->SetEnabled(false);
    Window().SetVisible(false);
}

void Reconnector::CountdownTick() {
    --ctx_.table.reconnectCountdown;
    ShowCountdown();
    if (ctx_.table.reconnectCountdown >= 1) return;
    countdownTimer_->SetEnabled(false);
    attemptTimer_->SetEnabled(true);
    Window().SetVisible(false);
}

void Reconnector::AttemptTick() {
    if (ctx_.platform.socket.IsConnected() || ctx_.table.loginAccepted) {
        // Back on the line: the answer to the reconnect login decides the rest (it may wait
        // behind frames that a long display holds in the receive queue).
        attemptTimer_->SetEnabled(false);
        loginWatch_->SetEnabled(false);
        Window().SetVisible(false);
        awaitingAnswer_ = !ctx_.table.loginAccepted;
    } else if (ctx_.table.reconnectAttempts > kReconnectAttemptLimit) {
        GiveUp();
    } else if (ctx_.table.inGame) {
        ++ctx_.table.reconnectAttempts;
        Reconnect(connection_.login);
    } else {
        // The hand ended meanwhile: nothing more is tried.
        attemptTimer_->SetEnabled(false);
        awaitingAnswer_ = false;
    }
}

void Reconnector::ConnectionClosedBeforeAnswer() {
    if (!awaitingAnswer_) return;
    awaitingAnswer_ = false;
    ctx_.table.loginSent = false;
    // The next attempt comes one attempt period later; the give-up still applies. The
    // connection check stays on: an answer that arrived before the close may still wait in
    // the receive queue, and once it is taken the check starts a reconnection afresh.
    attemptTimer_->SetEnabled(true);
}

void Reconnector::LoginWatchTick() {
    platform::TcpSocket& socket = ctx_.platform.socket;
    if (!ctx_.table.inGame) {
        // The table was reset meanwhile: this connection is not a reconnection any more.
        loginWatch_->SetEnabled(false);
        return;
    }
    if (!socket.IsConnected()) return;
    loginWatch_->SetEnabled(false);
    ctx_.lobby.Notify(table::lobbymsg::kConnecting);
    WriteLoginNow(ctx_, connection_);
}

void Reconnector::GiveUp() {
    awaitingAnswer_ = false;
    exit_.ReturnToLobby();
    attemptTimer_->SetEnabled(false);
    loginWatch_->SetEnabled(false);
    session::ShowExitNotice(ctx_, QString::fromUtf8(kNetworkLostNotice));
}

void Reconnector::Reconnect(net::Packet& login) {
    table::Sysmsg(ctx_.main(), 1).ClearLines();
    table::ShowOnlyLine(table::Sysmsg(ctx_.main(), 0), QString::fromUtf8(kReconnectingLine));

    // The frame stays a reconnect login for the rest of the run.
    login = codec::ReconnectLogin(login, ctx_.transport.echoToken);
    connection_.loginIsReconnect = true;

    ctx_.transport.direct = true;
    ctx_.platform.socket.Close();
    // A login written on the connection just closed can no longer be answered.
    ctx_.table.loginSent = false;
    // Nothing queued goes out on the new connection before its login.
    ctx_.transport.holdSends = true;
    // The first connection's time limit is not for reconnections: they have their attempts.
    connection_.waitBounded = false;
    const Endpoint& f = connection_.fields;
    if (f.proxyType == kDirect) {
        ctx_.platform.socket.ConnectToHost(f.host, static_cast<std::uint16_t>(f.port));
        ctx_.transport.jobs.Stop(table::kLoginSlot);
        loginWatch_->SetEnabled(true);
    } else if (f.proxyType == kSocks5) {
        ctx_.transport.jobs.Stop(table::kLoginSlot);
        proxy_.Connect(Proxy::Start::Reconnection);
    }
}

}  // namespace kestra::connection
