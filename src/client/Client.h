#pragma once
// One running table: owns the state of the table and its subsystems, wires them to each other
// and to the platform, and routes the window's input to them.

#include <QString>
#include <memory>

#include "chat/TableChat.h"
#include "client/InputRoutes.h"
#include "connection/Connection.h"
#include "connection/Link.h"
#include "connection/Proxy.h"
#include "connection/Reconnection.h"
#include "net/Pump.h"
#include "protocol/Dispatcher.h"
#include "services/Sound.h"
#include "session/TableExit.h"
#include "table/Context.h"
#include "ui/FitWindow.h"
#include "ui/HoverFlags.h"

namespace kestra::client {

class Client {
public:
    // The sound subsystem is chosen by whoever builds the client (a null one where sound is not
    // wanted, a recording one in tests). An eager pump runs every tick; tests compare it with
    // the sleeping one the program uses.
    Client(platform::Platform& platform, services::Sound& sound,
           net::PumpMode pumpMode = net::PumpMode::Sleeping);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The table window's load event: start-up from the launch line. Ends the program on failure
    // (App::End throws; run it under platform::Guard).
    void Load(const QString& commandLine);
    // The table window was minimised, restored or resized by the window system.
    void MainFormResized(ui::WindowState state);
    // A message from the lobby to the table window.
    void LobbyMessage(const platform::LobbyMessage& message);
    // A click on a control of a window.
    void Click(const QString& window, const QString& control, int index = -1);
    // A double click with the left button; the view reports the click of its first press too.
    void DoubleClick(const QString& window, const QString& control, int index = -1);
    // The player picked line `line` of a list.
    void SelectLine(const QString& window, const QString& control, int index, int line);
    // The player scrolled a list so that line `topLine` shows first.
    void ScrollList(const QString& window, const QString& control, int index, int topLine);
    // A key went down in a window: its virtual key code (F1 112, Alt 18, C 67; 0 for a key
    // without one).
    void KeyDown(const QString& window, int key);
    // A key pressed in a text box, before the box takes it, with the caret where it stands: the
    // key that went down (its virtual key code), then the character it typed (p 112, Enter 13,
    // Backspace 8). True when the key is used up and the box must not take it.
    bool BoxKeyDown(const QString& window, const QString& control, int index, int key, int caret);
    bool BoxKeyPress(const QString& window, const QString& control, int index, int character,
                     int caret);
    // The player changed a text box's text (typing, pasting, an input method).
    void BoxEdited(const QString& window, const QString& control, int index, const QString& text,
                   int caret);
    // A window became the active one.
    void Activated(const QString& window);
    // The mouse moved over a control of a window (an empty control: the window itself, outside
    // its controls); a mouse button (1 left, 2 right) went down or up on a control.
    void MouseMove(const QString& window, const QString& control, int index = -1);
    void MouseDown(const QString& window, const QString& control, int index, int button);
    void MouseUp(const QString& window, const QString& control, int index, int button);
    // The table window is closed: the program ends.
    void Unload();

    // A whole frame as the pump takes it off the receive ring: checked, then handled (the fuzz
    // targets use it to hold a dropped frame against the state it leaves).
    void FrameReceived(const net::Packet& frame) { link_.FrameReady(frame); }

    table::Context& context() { return ctx_; }
    ui::Scene& scene() { return scene_; }
    table::TableState& table() { return table_; }
    net::Transport& transport() { return transport_; }
    connection::Connection& connection() { return connection_; }
    session::TableExit& exit() { return exit_; }
    connection::Proxy& proxy() { return proxy_; }
    ui::HoverFlags& hover() { return hover_; }
    const ui::TableFit& fit() const { return fit_; }
    chat::TableChat& chat() { return chat_; }
    net::Pump& pump() { return pump_; }

private:
    void RegisterPumpJobs();

    platform::Platform& platform_;
    services::Sound& sound_;
    ui::Scene scene_;
    ui::SpriteTables sprites_;
    ui::TableFit fit_;
    ui::HoverFlags hover_;
    table::TableState table_;
    net::Transport transport_;
    table::Lobby lobby_;
    std::unique_ptr<platform::Timer> bongTimer_;
    std::unique_ptr<platform::Timer> keepAliveTimer_;
    net::PumpTimer pumpTimer_;
    table::CommonControls common_{scene_.main()};
    table::Context ctx_;
    chat::TableChat chat_{ctx_, sound_};
    session::TableExit exit_{ctx_, hover_, chat_};
    Parts parts_{ctx_, hover_, sound_, exit_, chat_};
    connection::Connection connection_;
    connection::Proxy proxy_{ctx_, connection_};
    connection::Reconnector reconnector_{ctx_, connection_, exit_, proxy_};
    protocol::Dispatcher dispatcher_{{ctx_, exit_, sound_, chat_}};
    connection::Link link_;
    net::Pump pump_;
};

}  // namespace kestra::client
