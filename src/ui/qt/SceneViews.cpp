#include "ui/qt/SceneViews.h"

#include <QTimer>

namespace kestra::ui::qt {

SceneViews::SceneViews(Scene& scene, SpriteCache& sprites) : scene_(scene), sprites_(sprites) {
    scene_.SetChangeListener(
        [this] { QTimer::singleShot(0, &context_, [this] { Sync(false); }); });
}

SceneViews::~SceneViews() { scene_.SetChangeListener(nullptr); }

void SceneViews::SyncNow() { Sync(true); }

WindowView* SceneViews::ViewOf(const QString& window) {
    auto it = views_.find(window);
    return it == views_.end() ? nullptr : it->second.get();
}

void SceneViews::Sync(bool repaintNow) {
    if (!scene_.changed()) return;
    scene_.ClearChanged();
    for (const auto& [name, window] : scene_.windows()) {
        auto& view = views_[name];
        if (!view) {
            if (!window->visible()) {
                views_.erase(name);
                continue;
            }
            view = std::make_unique<WindowView>(*window, sprites_, events,
                                                window.get() == &scene_.main());
        }
        view->Apply();
        if (repaintNow) view->repaint();
    }
}

}  // namespace kestra::ui::qt
