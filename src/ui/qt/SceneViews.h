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
    // `available`: the screen's free area, which the table window is made to fit when first
    // shown (ViewScale); empty: windows are shown at their Scene size.
    SceneViews(Scene& scene, SpriteCache& sprites, QRect available = {});
    ~SceneViews();

    ViewEvents events;

    // Applies pending Scene changes now (also before a blocking sleep, so moving coins show).
    void SyncNow();
    WindowView* ViewOf(const QString& window);
    const ViewScale& scale() const { return scale_; }

private:
    void Sync(bool repaintNow);
    void TakeChanges(Window& window);

    Scene& scene_;
    SpriteCache& sprites_;
    QRect available_;
    ViewScale scale_;
    bool scaleFixed_ = false;
    WindowSystem system_;
    QObject context_;
    std::map<QString, std::unique_ptr<WindowView>> views_;
};

}  // namespace kestra::ui::qt
