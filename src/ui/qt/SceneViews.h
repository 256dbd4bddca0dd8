#pragma once
// All windows of a Scene on screen: a view per window, made when the window first shows, and
// brought up to date once per batch of Scene changes.

#include <QObject>
#include <map>
#include <memory>

#include "ui/qt/WindowView.h"

namespace kestra::ui::qt {

class SceneViews {
public:
    SceneViews(Scene& scene, SpriteCache& sprites);
    ~SceneViews();

    ViewEvents events;

    // Applies pending Scene changes now (also before a blocking sleep, so moving coins show).
    void SyncNow();
    WindowView* ViewOf(const QString& window);

private:
    void Sync(bool repaintNow);
    void TakeChanges(Window& window);

    Scene& scene_;
    SpriteCache& sprites_;
    WindowSystem system_;
    QObject context_;
    std::map<QString, std::unique_ptr<WindowView>> views_;
};

}  // namespace kestra::ui::qt
