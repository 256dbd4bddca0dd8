#pragma once
// One running table: owns the state of the table and wires its subsystems to the platform.

#include <QString>
#include <memory>

#include "client/Context.h"
#include "net/Pump.h"
#include "net/Reconnection.h"
#include "protocol/Dispatcher.h"
#include "ui/FitWindow.h"

namespace kestra::client {

class Client {
public:
    explicit Client(platform::Platform& platform);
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
    // A click on a control of a window, a key pressed in a window (Esc is 27).
    void Click(const QString& window, const QString& control, int index = -1);
    // A double click with the left button; the view reports the click of its first press too.
    void DoubleClick(const QString& window, const QString& control, int index = -1);
    // The player picked line `line` of a list.
    void SelectLine(const QString& window, const QString& control, int index, int line);
    void KeyDown(const QString& window, int key);
    // The mouse moved over a control of a window (an empty control: the window itself, outside
    // its controls); a mouse button (1 left, 2 right) went down or up on a control.
    void MouseMove(const QString& window, const QString& control, int index = -1);
    void MouseDown(const QString& window, const QString& control, int index, int button);
    void MouseUp(const QString& window, const QString& control, int index, int button);
    // The table window is closed: the program ends.
    void Unload();

    Context& context() { return ctx_; }
    ui::Scene& scene() { return scene_; }
    protocol::TableState& table() { return table_; }
    net::Transport& transport() { return transport_; }
    const ui::TableFit& fit() const { return fit_; }

private:
    platform::Platform& platform_;
    ui::Scene scene_;
    ui::SpriteTables sprites_;
    ui::TableFit fit_;
    ui::HoverFlags hover_;
    protocol::TableState table_;
    net::Transport transport_;
    launch::Lobby lobby_;
    std::unique_ptr<platform::Timer> bongTimer_;
    std::unique_ptr<platform::Timer> keepAliveTimer_;
    PumpTimer pump_;
    Connection connection_;
    Seams seams_;
    protocol::CommonControls common_{scene_.main()};
    Context ctx_;
    protocol::Dispatcher dispatcher_;
    net::Pump pumpJobs_;
    net::Reconnector reconnector_{ctx_};
};

}  // namespace kestra::client
