#include "client/Client.h"

#include "client/InputRoutes.h"
#include "launch/LobbyMessages.h"
#include "launch/Startup.h"
#include "net/Proxy.h"
#include "rules/PlayerActions.h"
#include "rules/RoundHistory.h"
#include "ui/SideWindowActions.h"

namespace kestra::client {

Client::Client(platform::Platform& platform)
    : platform_(platform),
      lobby_(platform.lobby, platform.app),
      bongTimer_(platform.loop.CreateTimer()),
      keepAliveTimer_(platform.loop.CreateTimer()),
      pump_(*bongTimer_, platform.clock),
      ctx_{platform,         scene_,      sprites_, table_, transport_, lobby_, pump_,
           *keepAliveTimer_, connection_, seams_,   hover_, common_,    fit_},
      dispatcher_(ctx_),
      pumpJobs_(ctx_, [this](const net::Packet& frame) { dispatcher_.ProcessPacket(frame); }) {
    seams_.hotKeyAction = [this] { rules::HotKeyAction(ctx_); };
    net::InstallProxy(ctx_);  // sets seams_.proxyConnect and seams_.proxyReply
    seams_.saveRoundHistory = [this](int game) { rules::SaveHistory(ctx_, game); };
    seams_.showRoundDetails = [this] { ui::ShowRoundDetails(ctx_); };
    seams_.showPlayerCard = [this](int p) { ui::ShowPlayerCard(ctx_, p); };
    seams_.hideHoverWindows = [this] { ui::HideHoverWindows(ctx_); };
    seams_.startReconnection = [this] { reconnector_.Start(); };
    seams_.clearReconnectCounters = [this] { reconnector_.ClearCounters(); };
    bongTimer_->SetCallback([this] { pumpJobs_.Tick(); });
    keepAliveTimer_->SetInterval(net::kKeepAliveMs);
    keepAliveTimer_->SetCallback([this] { pumpJobs_.KeepAliveTick(); });
    platform_.socket.OnDataArrival([this](int n) { pumpJobs_.DataArrival(n); });
    platform_.socket.OnPeerClosed([this] { pumpJobs_.PeerClosed(); });
    platform_.web.OnPageDone([this](bool loaded) {
        loaded ? ui::WebBrowser1_DocumentComplete(ctx_) : ui::WebBrowser1_NavigateError(ctx_);
    });
}

Client::~Client() {
    platform_.socket.OnDataArrival(nullptr);
    platform_.socket.OnPeerClosed(nullptr);
    platform_.web.OnPageDone(nullptr);
}

void Client::Load(const QString& commandLine) {
    launch::Startup(ctx_, fit_, commandLine);
    platform_.lobby.Bind(scene_.main().caption(),
                         [this](const platform::LobbyMessage& m) { LobbyMessage(m); });
}

void Client::MainFormResized(ui::WindowState state) {
    scene_.main().SetState(state);
    if (state == ui::WindowState::Minimized) return;
    scene_.main().RaiseOnce();
    lobby_.Minimize();
    if (table_.hiddenByHotKey) {
        table_.autoPlay = false;
        table_.turnLength = 2;
        table_.hiddenByHotKey = false;
        table_.hotKeyPressed = false;
    }
    table_.expiryCount = 0;
}

void Client::LobbyMessage(const platform::LobbyMessage& message) {
    launch::OnLobbyMessage(ctx_, message);
}

void Client::Click(const QString& window, const QString& control, int index) {
    RouteClick(ctx_, window, control, index);
}

void Client::DoubleClick(const QString& window, const QString& control, int index) {
    RouteDoubleClick(ctx_, window, control, index);
}

void Client::SelectLine(const QString& window, const QString& control, int index, int line) {
    if (ui::Window* w = scene_.FindWindow(window))
        if (ui::Control* list = w->Find(control, index)) list->SetSelected(line);
}

void Client::KeyDown(const QString& window, int key) {
    RouteKey(ctx_, window, key);
}

void Client::MouseMove(const QString& window, const QString& control, int index) {
    RouteMouseMove(ctx_, window, control, index);
}

void Client::MouseDown(const QString& window, const QString& control, int index, int button) {
    RouteMouseDown(ctx_, window, control, index, button);
}

void Client::MouseUp(const QString& window, const QString& control, int index, int button) {
    RouteMouseUp(ctx_, window, control, index, button);
}

void Client::Unload() {
    seams_.stopSound();
    platform_.app.End();
}

}  // namespace kestra::client
