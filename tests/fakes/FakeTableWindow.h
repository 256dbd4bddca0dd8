#pragma once
// The table window on a window system, on virtual time: it carries out the state the Scene
// asks for as the Qt view does (through ui::TableWindowStates) and reports back what that
// window system reports. One kind confirms a minimise; the other never does, and a moment
// after a minimise reports the window Normal again, as Qt does under a Wayland compositor.

#include <functional>

#include "fakes/VirtualLoop.h"
#include "ui/Scene.h"
#include "ui/TableWindowStates.h"

namespace kestra::fakes {

class FakeTableWindow {
public:
    enum class Kind { ConfirmsMinimise, EchoesNormal };
    // The echo's delay after a minimise.
    static constexpr int kEchoMs = 3;

    // Syncs with the Scene whenever it changes; `report` is the client's resize handler.
    FakeTableWindow(VirtualLoop& loop, ui::Scene& scene, Kind kind,
                    std::function<void(ui::WindowState)> report);
    ~FakeTableWindow();

    // On the screen: shown and not minimised.
    bool mapped() const { return shown_ && !minimised_; }
    int minimiseRequests() const { return minimiseRequests_; }
    int remaps() const { return remaps_; }
    // The user brings the minimised window back through the window system, which activates it.
    void RestoredByUser();

private:
    void Sync();
    void Report(std::optional<ui::WindowState> state);

    VirtualLoop& loop_;
    ui::Scene& scene_;
    Kind kind_;
    std::function<void(ui::WindowState)> report_;
    ui::TableWindowStates states_;
    bool shown_ = false;
    bool minimised_ = false;
    // What the toolkit says of the window.
    bool nativeMinimized_ = false;
    int minimiseRequests_ = 0;
    int remaps_ = 0;
};

}  // namespace kestra::fakes
