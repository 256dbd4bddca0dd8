#pragma once
// Paints the table window of a Scene and reports what the window system does to it. Sprites
// are decoded once and kept.

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "ui/Scene.h"

namespace kestra::ui::qt {

// The pixmap of each sprite id, decoded from its GIF on first use.
class SpriteCache {
public:
    explicit SpriteCache(std::function<QString(int)> pathOf) : pathOf_(std::move(pathOf)) {}
    const QPixmap* Get(int id);

private:
    std::function<QString(int)> pathOf_;
    QHash<int, QPixmap> pixmaps_;
};

class SceneView : public QWidget {
public:
    SceneView(Scene& scene, SpriteCache& sprites);

    // Called when the window is minimised, restored or resized by the window system.
    std::function<void(WindowState)> onStateChanged;

    // Applies the Scene's window settings and schedules a paint.
    void Sync();
    // Paints at once (before a blocking sleep).
    void RepaintNow();
    // Draws the table into a painter (also used for screenshots and benchmarks).
    static void PaintScene(QPainter& painter, const Window& window, SpriteCache& sprites);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyWindow();
    void BringToFrontOnce();

    Scene& scene_;
    SpriteCache& sprites_;
    int raisesDone_ = 0;
    bool syncing_ = false;
};

}  // namespace kestra::ui::qt
