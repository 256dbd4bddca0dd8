#include "ui/qt/SceneViews.h"

#include <QTimer>

namespace kestra::ui::qt {

SceneViews::SceneViews(Scene& scene, SpriteCache& sprites, QRect available)
    : scene_(scene), sprites_(sprites), available_(available) {
    scene_.SetChangeListener([this] { QTimer::singleShot(0, &context_, [this] { Sync(false); }); });
}

SceneViews::~SceneViews() {
    scene_.SetChangeListener(nullptr);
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
    for (const auto& [name, window] : scene_.windows()) {
        auto& view = views_[name];
        if (!view) {
            if (!window->visible()) {
                views_.erase(name);
                continue;
            }
            // A new view is painted whole when it shows.
            view = std::make_unique<WindowView>(*window, sprites_, events, scale_,
                                                window.get() == &scene_.main());
        }
        view->TakeChanges();
    }
    scene_.ClearChanged();  // drops the changes of windows without a view
    for (const auto& [name, view] : views_) view->Apply(repaintNow);
}

}  // namespace kestra::ui::qt
