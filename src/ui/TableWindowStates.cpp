/*
 * Decides, from each requested state, the step the view takes on the native window. Where
 * minimising is confirmed, Apply compares the request with the native flags only. Otherwise
 * minimised_ alone records a minimise: Reported drops the toolkit's echoes until a remap and its
 * Mapped, or an Activated, clears it.
 */
#include "ui/TableWindowStates.h"

namespace kestra::ui {

TableWindowStates::Step TableWindowStates::Apply(WindowState wanted, bool shown,
                                                 bool nativeMinimized) {
    if (confirmsMinimise_) {
        if (wanted == WindowState::Minimized) return nativeMinimized ? Step::None : Step::Minimise;
        return !shown || nativeMinimized ? Step::Show : Step::None;
    }
    // The request is the only record of a minimise: it is sent once, and undone by a new map.
    if (wanted == WindowState::Minimized) {
        if (minimised_) return Step::None;
        minimised_ = true;
        awaitingMap_ = false;
        onScreen_ = false;
        return Step::Minimise;
    }
    // Any other request ends an unconfirmed minimise by remapping; awaitingMap_ makes the next
    // Mapped report Normal.
    if (minimised_) {
        minimised_ = false;
        awaitingMap_ = true;
        onScreen_ = false;
        return Step::Remap;
    }
    if (shown) return Step::None;
    onScreen_ = false;
    return Step::Show;
}

std::optional<WindowState> TableWindowStates::Reported(WindowState reported) const {
    if (!confirmsMinimise_ && minimised_) return std::nullopt;
    return reported;
}

std::optional<WindowState> TableWindowStates::Mapped() {
    // A map that comes while a minimise is still unconfirmed does not count as being on the
    // screen.
    if (!minimised_) onScreen_ = true;
    if (!awaitingMap_) return std::nullopt;
    awaitingMap_ = false;
    return WindowState::Normal;
}

std::optional<WindowState> TableWindowStates::Activated() {
    if (confirmsMinimise_ || !minimised_) return std::nullopt;
    minimised_ = false;
    onScreen_ = true;
    return WindowState::Normal;
}

}  // namespace kestra::ui
