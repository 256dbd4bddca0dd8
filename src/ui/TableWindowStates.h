#pragma once
// The table window's state as the window system confirms it, and what the view must do to the
// native window to carry out the state the Scene asks for.
//
// Some window systems confirm a minimise: the window manager iconifies the window and says so,
// and a later restore is reported too. Others never tell a program that its window was
// minimised (a Wayland compositor hides it and the toolkit reports it Normal again a moment
// later), and offer no request that brings a minimised window back. There the window counts as
// minimised from the request on, until it is mapped afresh or the compositor activates it; a
// Normal report in between is the toolkit's echo, not a restore.

#include <optional>

#include "ui/Scene.h"

namespace kestra::ui {

class TableWindowStates {
public:
    // What the view does to the native window.
    enum class Step {
        None,
        Show,      // show it normally
        Minimise,  // ask the window system to minimise it
        Remap,     // unmap it and map it afresh (then ask to activate it)
    };

    explicit TableWindowStates(bool confirmsMinimise) : confirmsMinimise_(confirmsMinimise) {}

    // The step that brings the native window (`shown`: mapped; `nativeMinimized`: what the
    // toolkit says) to the state the Scene wants; a visible window only.
    Step Apply(WindowState wanted, bool shown, bool nativeMinimized);
    // The window system reported a state change or a resize: the state to hand to the client,
    // or nothing when the report is only the echo of a minimise.
    std::optional<WindowState> Reported(WindowState reported) const;
    // The window system mapped the window (it is exposed): after a remap this confirms that
    // the window is back on the screen.
    std::optional<WindowState> Mapped();
    // The window became the active one. Where minimising goes unconfirmed, only a restore by
    // the compositor activates a minimised window.
    std::optional<WindowState> Activated();

    // Whether the window is taken to be minimised by a request of ours, still unconfirmed
    // either way.
    bool minimisedUnconfirmed() const { return minimised_; }
    // Where minimising goes unconfirmed: whether the window is on the screen as far as the
    // window system has confirmed (mapped, and not minimised since).
    bool onScreen() const { return onScreen_; }

private:
    bool confirmsMinimise_;
    bool minimised_ = false;
    bool awaitingMap_ = false;
    bool onScreen_ = false;
};

}  // namespace kestra::ui
