#include "ui/qt/SceneViews.h"

#include <QTimer>

namespace kestra::ui::qt {

SceneViews::SceneViews(Scene& scene, SpriteCache& sprites, QRect available)
    : scene_(scene), sprites_(sprites), available_(available), system_(CurrentWindowSystem()) {
    scene_.SetChangeListener([this] { QTimer::singleShot(0, &context_, [this] { Sync(false); }); });
}

SceneViews::~SceneViews() {
    scene_.SetChangeListener(nullptr);
    // The side windows first: the table's view is their parent.
    const QString table = scene_.main().name();
    for (auto it = views_.begin(); it != views_.end();)
        it = it->first == table ? std::next(it) : views_.erase(it);
}

void SceneViews::SyncNow() {
    Sync(true);
}

WindowView* SceneViews::ViewOf(const QString& window) {
    auto it = views_.find(window);
    return it == views_.end() ? nullptr : it->second.get();
}

void SceneViews::Sync(bool repaintNow) {
    if (!scene_.changed()) return;
    // Fixed once, by the table window's size when it first has one, as the table's own fit is.
    const WindowGeometry& table = scene_.main().geometry();
    if (!scaleFixed_ && table.width > 0 && table.height > 0) {
        scaleFixed_ = true;
        scale_ = ViewScale::ToFit({table.width, table.height}, available_);
    }
    // Every view takes its window's changes before any applies them: what the client changes
    // while a view applies (it answers a resize) is recorded afresh and brings another sync.
    // The table's view is made first: the side windows' views belong to it.
    TakeChanges(scene_.main());
    for (const auto& [name, window] : scene_.windows())
        if (window.get() != &scene_.main()) TakeChanges(*window);
    scene_.ClearChanged();  // drops the changes of windows without a view
    for (const auto& [name, view] : views_) view->Apply(repaintNow);
}

void SceneViews::TakeChanges(Window& window) {
    auto& view = views_[window.name()];
    if (!view) {
        if (!window.visible()) {
            views_.erase(window.name());
            return;
        }
        // A new view is painted whole when it shows.
        const bool isMain = &window == &scene_.main();
        view =
            std::make_unique<WindowView>(window, sprites_, events, scale_, isMain,
                                         isMain ? nullptr : ViewOf(scene_.main().name()), system_);
    }
    view->TakeChanges();
}

}  // namespace kestra::ui::qt
