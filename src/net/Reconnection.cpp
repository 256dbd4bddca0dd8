#include "net/Reconnection.h"

#include "launch/ExitWindows.h"
#include "launch/TableExit.h"
#include "net/PumpSlots.h"
#include "ui/SetSprite.h"

namespace kestra::net {

namespace {

constexpr int kDirect = 0;
constexpr int kSocks5 = 5;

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

Reconnector::Reconnector(client::Context& ctx)
    : ctx_(ctx),
      countdownTimer_(ctx.platform.loop.CreateTimer()),
      attemptTimer_(ctx.platform.loop.CreateTimer()) {
    countdownTimer_->SetInterval(kReconnectStartTickMs);
    countdownTimer_->SetCallback([this] { CountdownTick(); });
    attemptTimer_->SetInterval(kReconnectAttemptMs);
    attemptTimer_->SetCallback([this] { AttemptTick(); });
}

// The small window is built on first use, like the game's own forms.
ui::Window& Reconnector::Window() {
    ui::Window& w = ctx_.scene.AddWindow("frmReconnect");
    if (!w.controls().empty()) return w;
    w.SetOpacity(launch::kExitWindowOpacity);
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
    Window().At("lbTime").SetCaption(QString::number(startCountdown_) +
                                     QString::fromUtf8(kReconnectCountdownSuffix));
}

void Reconnector::Start() {
    // A loss found while an earlier reconnection still runs starts afresh with its own attempts.
    attempts_ = 0;
    startCountdown_ = 0;
    ShowCountdown();
    countdownTimer_->SetEnabled(true);
    attemptTimer_->SetEnabled(false);
    Window().SetVisible(false);
}

void Reconnector::ClearCounters() {
    attempts_ = 0;
    startCountdown_ = 0;
}

void Reconnector::CountdownTick() {
    --startCountdown_;
    ShowCountdown();
    if (startCountdown_ >= 1) return;
    countdownTimer_->SetEnabled(false);
    attemptTimer_->SetEnabled(true);
    Window().SetVisible(false);
}

void Reconnector::AttemptTick() {
    if (ctx_.platform.socket.IsConnected()) {
        // Back on the line: the answer to the reconnect login decides the rest.
        attemptTimer_->SetEnabled(false);
        Window().SetVisible(false);
    } else if (attempts_ > kReconnectAttemptLimit) {
        GiveUp();
    } else if (ctx_.table.inGame) {
        ++attempts_;
        Reconnect(ctx_.connection.login);
    } else {
        // The hand ended meanwhile: nothing more is tried.
        attemptTimer_->SetEnabled(false);
    }
}

void Reconnector::GiveUp() {
    launch::ReturnToLobby(ctx_);
    attemptTimer_->SetEnabled(false);
    launch::ShowExitNotice(ctx_, QString::fromUtf8(kNetworkLostNotice));
}

void Reconnector::Reconnect(Packet& login) {
    launch::Sysmsg(ctx_, 1).ClearLines();
    launch::ShowOnlyLine(launch::Sysmsg(ctx_, 0), QString::fromUtf8(kReconnectingLine));

    // The frame stays a reconnect login for the rest of the run.
    login[3] = cmd::kReconnectLogin;
    login[kTokenOffset] = ctx_.transport.echoToken[0];
    login[kTokenOffset + 1] = ctx_.transport.echoToken[1];
    ctx_.connection.loginIsReconnect = true;

    ctx_.table.directMode = true;
    ctx_.platform.socket.Close();
    // The first connection's time limit is not for reconnections: they have their attempts.
    ctx_.connection.waitBounded = false;
    const launch::LaunchFields& f = ctx_.connection.fields;
    if (f.proxyType == kDirect) {
        ctx_.platform.socket.ConnectToHost(f.host, static_cast<std::uint16_t>(f.port));
        ctx_.transport.jobs.Start(kLoginSlot);
    } else if (f.proxyType == kSocks5) {
        ctx_.transport.jobs.Stop(kLoginSlot);
        ctx_.seams.proxyConnect();
    }
}

}  // namespace kestra::net
