#pragma once
// One window of the Scene on screen: painted from the Scene, its input reported by control
// name.

#include <QWidget>
#include <functional>

#include "ui/Scene.h"
#include "ui/qt/SpriteCache.h"

namespace kestra::ui::qt {

struct ViewEvents {
    std::function<void(WindowState)> mainStateChanged;
    std::function<void(const QString& window, const QString& control, int index)> click;
    std::function<void(const QString& window, int key)> key;
    std::function<void()> mainClosed;
};

class WindowView : public QWidget {
public:
    WindowView(Window& window, SpriteCache& sprites, const ViewEvents& events, bool isMain);

    // Applies the window's settings (caption, geometry, visibility, state, opacity, order).
    void Apply();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BringToFrontOnce();
    void ApplyTopMost();

    Window& window_;
    SpriteCache& sprites_;
    const ViewEvents& events_;
    bool isMain_;
    int raisesDone_ = 0;
    bool applying_ = false;
};

}  // namespace kestra::ui::qt
