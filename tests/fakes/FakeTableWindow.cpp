/*
 * Plays the table window against a Scene on the virtual loop. Every Scene change posts a Sync.
 * Sync asks ui::TableWindowStates which step the main window's state calls for, sets the shown and
 * minimised flags at once, and posts the window system's replies a moment later for Report to hand
 * to the client. Report forwards only the states that TableWindowStates returns.
 */
#include "fakes/FakeTableWindow.h"

namespace kestra::fakes {

FakeTableWindow::FakeTableWindow(VirtualLoop& loop, ui::Scene& scene, Kind kind,
                                 std::function<void(ui::WindowState)> report)
    : loop_(loop),
      scene_(scene),
      kind_(kind),
      report_(std::move(report)),
      states_(kind == Kind::ConfirmsMinimise) {
    // Syncing is posted at delay 0, so it runs from the loop and not inside the Scene's change
    // notification.
    scene_.SetChangeListener([this] { loop_.Post(0, [this] { Sync(); }); });
    Sync();
}

FakeTableWindow::~FakeTableWindow() {
    scene_.SetChangeListener(nullptr);
}

void FakeTableWindow::Sync() {
    // Before the first Show, every Sync goes on even without a change.
    if (!scene_.changed() && shown_) return;
    scene_.ClearChanged();
    const ui::Window& main = scene_.main();
    // The change flag is already cleared here, even when the main window is hidden and nothing is
    // done.
    if (!main.visible()) return;
    using Step = ui::TableWindowStates::Step;
    switch (states_.Apply(main.state(), shown_, nativeMinimized_)) {
        case Step::None:
            break;
        case Step::Show:
            shown_ = true;
            minimised_ = nativeMinimized_ = false;
            loop_.Post(1, [this] {
                Report(states_.Reported(ui::WindowState::Normal));
                Report(states_.Mapped());
            });
            break;
        case Step::Minimise:
            ++minimiseRequests_;
            minimised_ = nativeMinimized_ = true;
            // For EchoesNormal, minimised_ stays set while the echo clears nativeMinimized_ and
            // reports Normal, so mapped() stays false.
            if (kind_ == Kind::ConfirmsMinimise) {
                loop_.Post(1, [this] { Report(states_.Reported(ui::WindowState::Minimized)); });
            } else {
                loop_.Post(kEchoMs, [this] {
                    nativeMinimized_ = false;
                    Report(states_.Reported(ui::WindowState::Normal));
                });
            }
            break;
        case Step::Remap:
            ++remaps_;
            shown_ = true;
            minimised_ = nativeMinimized_ = false;
            loop_.Post(1, [this] { Report(states_.Mapped()); });
            break;
    }
}

void FakeTableWindow::RestoredByUser() {
    minimised_ = nativeMinimized_ = false;
    if (kind_ == Kind::ConfirmsMinimise)
        Report(states_.Reported(ui::WindowState::Normal));
    else
        Report(states_.Activated());
}

void FakeTableWindow::Report(std::optional<ui::WindowState> state) {
    if (state) report_(*state);
}

}  // namespace kestra::fakes
