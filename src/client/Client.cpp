/*
 * Owns one table's state and subsystems, wires them to the platform's timers, socket and web view,
 * and forwards window events to the input routes. Members are built in header order, and ctx_
 * gathers references to those built before it. Every input handler wakes the pump first, so a
 * sleeping pump runs its jobs again after the event. The destructor unhooks the platform callbacks
 * that capture this.
 */
#include "client/Client.h"

#include "chat/ChatBlink.h"
#include "launch/LobbyMessages.h"
#include "launch/Startup.h"
#include "rules/Countdowns.h"
#include "side/SideWindowActions.h"
#include "table/PumpJobs.h"
#include "ui/ListScroll.h"

namespace kestra::client {

namespace {

// A key in a text box finds the caret where the view has it; false when there is no such box.
bool PlaceBoxCaret(ui::Scene& scene, const QString& window, const QString& control, int index,
                   int caret) {
    // The caret is stored before routing so that the key handler sees it where the view had it. A
    // missing window or box returns false, and routing stops.
    ui::Window* w = scene.FindWindow(window);
    ui::Control* box = w ? w->Find(control, index) : nullptr;
    if (box) box->SetCaret(caret);
    return box != nullptr;
}

}  // namespace

// Initialisation follows declaration order. link_ forwards frames to dispatcher_, which is
// declared before it, and pump_ comes last because it needs transport_, pumpTimer_ and link_.
Client::Client(platform::Platform& platform, services::Sound& sound, net::PumpMode pumpMode)
    : platform_(platform),
      sound_(sound),
      lobby_(platform.lobby, platform.app),
      bongTimer_(platform.loop.CreateTimer()),
      keepAliveTimer_(platform.loop.CreateTimer()),
      pumpTimer_(*bongTimer_, platform.clock, pumpMode),
      ctx_{platform,   scene_,           sprites_, table_,  transport_,
           pumpTimer_, *keepAliveTimer_, lobby_,   common_, fit_},
      link_(ctx_, connection_, exit_, proxy_, reconnector_,
            [this](const net::Packet& frame) { dispatcher_.ProcessPacket(frame); }),
      pump_(transport_, platform.socket, pumpTimer_, link_) {
    RegisterPumpJobs();
    // Each bongTimer_ tick runs the pump; pumpTimer_ wraps this timer with the clock and the pump
    // mode.
    bongTimer_->SetCallback([this] { pump_.Tick(); });
    keepAliveTimer_->SetInterval(connection::kKeepAliveMs);
    // The pump is woken before the link's keep-alive tick, so whatever that tick changes is seen
    // on the next run.
    keepAliveTimer_->SetCallback([this] {
        pump_.Wake();
        link_.KeepAliveTick();
    });
    platform_.socket.OnDataArrival([this](int n) { pump_.DataArrival(n); });
    platform_.socket.OnPeerClosed([this] { pump_.PeerClosed(); });
    platform_.web.OnPageDone([this](bool loaded) {
        pump_.Wake();
        loaded ? side::WebBrowser1_DocumentComplete(ctx_) : side::WebBrowser1_NavigateError(ctx_);
    });
}

// The table's jobs, in the order each tick runs them after sending and receiving: the login,
// the chat button's blink, the banker's decision check, the turn and continue countdowns (once
// the login is accepted), and the connection check. Each says when its runs would change
// nothing, so that an idle table lets the pump sleep.
void Client::RegisterPumpJobs() {
    using net::Pump;
    // Quiet time for the countdowns: kForever before login, 0 once loginAccepted is set, so an
    // idle table does not run them before login.
    const Pump::Quiet untilLoggedIn = [this] { return table_.loginAccepted ? 0 : Pump::kForever; };
    pump_.AddJob(table::kLoginSlot, table::kLoginPeriod, [this] { link_.LoginJob(); });
    pump_.AddJob(table::kChatBlinkSlot, table::kBlinkPeriod, [this] { chat::ChatBlinkJob(ctx_); });
    pump_.AddJob(
        Pump::kEveryTick, 0, [this] { rules::BankerDecisionCheck(ctx_); },
        [this] { return rules::BankerDecisionPending(ctx_) ? 0 : Pump::kForever; });
    pump_.AddJob(
        table::kTurnCountdownSlot, table::kSecondPeriod,
        [this] {
            // The flag is checked again because an eager pump runs jobs whatever their quiet time.
            if (table_.loginAccepted) rules::TurnCountdownJob(ctx_, sound_);
        },
        untilLoggedIn);
    pump_.AddJob(
        table::kContinueCountdownSlot, table::kSecondPeriod,
        [this] {
            if (table_.loginAccepted) rules::ContinueCountdownJob(ctx_);
        },
        untilLoggedIn);
    pump_.AddJob(
        table::kConnectionCheckSlot, table::kCheckPeriod, [this] { link_.ConnectionCheckJob(); },
        [this] { return platform_.socket.IsConnected() ? Pump::kForever : 0; });
}

Client::~Client() {
    // Each callback captures this, so the hooks are cleared before the members they reach are
    // destroyed.
    platform_.socket.OnDataArrival(nullptr);
    platform_.socket.OnPeerClosed(nullptr);
    platform_.web.OnPageDone(nullptr);
}

void Client::Load(const QString& commandLine) {
    launch::Startup(ctx_, {fit_, hover_, sound_, connection_, link_}, commandLine);
    // The lobby is bound after start-up, under the main window's caption as it stands at that
    // point.
    platform_.lobby.Bind(scene_.main().caption(),
                         [this](const platform::LobbyMessage& m) { LobbyMessage(m); });
}

void Client::MainFormResized(ui::WindowState state) {
    pump_.Wake();
    scene_.main().SetState(state);
    // A minimised window only records its state; none of the resets below run.
    if (state == ui::WindowState::Minimized) return;
    scene_.main().RaiseOnce();
    lobby_.Minimize();
    // A table hidden by the hot key comes back with autoplay off, a turn length of 2 and both
    // hot-key flags cleared.
    if (table_.hiddenByHotKey) {
        table_.autoPlay = false;
        table_.turnLength = 2;
        table_.hiddenByHotKey = false;
        table_.hotKeyPressed = false;
    }
    // Every restore or resize that is not a minimise zeroes the expiry count.
    table_.expiryCount = 0;
}

void Client::LobbyMessage(const platform::LobbyMessage& message) {
    pump_.Wake();
    launch::OnLobbyMessage(ctx_, exit_, link_, message);
}

void Client::Click(const QString& window, const QString& control, int index) {
    pump_.Wake();
    RouteClick(parts_, window, control, index);
}

void Client::DoubleClick(const QString& window, const QString& control, int index) {
    pump_.Wake();
    RouteDoubleClick(parts_, window, control, index);
}

void Client::SelectLine(const QString& window, const QString& control, int index, int line) {
    pump_.Wake();
    // A missing window or list is ignored without an error.
    if (ui::Window* w = scene_.FindWindow(window))
        if (ui::Control* list = w->Find(control, index)) list->SetSelected(line);
}

void Client::ScrollList(const QString& window, const QString& control, int index, int topLine) {
    pump_.Wake();
    ui::Window* w = scene_.FindWindow(window);
    ui::Control* list = w ? w->Find(control, index) : nullptr;
    // Only list controls scroll; a scroll reported for any other control is dropped.
    if (!list || list->kind() != ui::ControlKind::List) return;
    ui::ScrollTo(*list, topLine);
    // The leaderboard's five lists show the same games in the same rows.
    if (window == QLatin1String("Hero")) side::Hero_ListScrolled(ctx_, control, index);
}

void Client::KeyDown(const QString& window, int key) {
    pump_.Wake();
    RouteKey(parts_, window, key);
}

bool Client::BoxKeyDown(const QString& window, const QString& control, int index, int key,
                        int caret) {
    pump_.Wake();
    // Short-circuit: when no box is found the route is not run, and the key is not used up.
    return PlaceBoxCaret(scene_, window, control, index, caret) &&
           RouteBoxKeyDown(parts_, window, control, key);
}

bool Client::BoxKeyPress(const QString& window, const QString& control, int index, int character,
                         int caret) {
    pump_.Wake();
    return PlaceBoxCaret(scene_, window, control, index, caret) &&
           RouteBoxKeyPress(parts_, window, control, character);
}

void Client::BoxEdited(const QString& window, const QString& control, int index,
                       const QString& text, int caret) {
    pump_.Wake();
    ui::Window* w = scene_.FindWindow(window);
    ui::Control* box = w ? w->Find(control, index) : nullptr;
    if (!box) return;
    // Text and caret are stored before routing, so the chat's change handler reads the edited
    // text.
    box->SetCaption(text);
    box->SetCaret(caret);
    RouteBoxEdited(parts_, window, control);
}

void Client::Activated(const QString& window) {
    pump_.Wake();
    // Only the table window's activation moves the keyboard to the chat box.
    if (window == QLatin1String("MainForm")) chat_.FocusBox();
}

void Client::MouseMove(const QString& window, const QString& control, int index) {
    pump_.Wake();
    RouteMouseMove(parts_, window, control, index);
}

void Client::MouseDown(const QString& window, const QString& control, int index, int button) {
    pump_.Wake();
    RouteMouseDown(parts_, window, control, index, button);
}

void Client::MouseUp(const QString& window, const QString& control, int index, int button) {
    pump_.Wake();
    RouteMouseUp(parts_, window, control, index, button);
}

void Client::Unload() {
    pump_.Wake();
    sound_.Stop();
    platform_.app.End();
}

}  // namespace kestra::client
