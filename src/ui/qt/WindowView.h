#pragma once
// One window of the Scene on screen: painted from the Scene, its input reported by control
// name.

#include <QWidget>
#include <functional>
#include <map>

#include "ui/Scene.h"
#include "ui/TableWindowStates.h"
#include "ui/qt/ScenePainter.h"
#include "ui/qt/SpriteCache.h"
#include "ui/qt/TextBoxEdit.h"
#include "ui/qt/ViewScale.h"
#include "ui/qt/WindowSystem.h"

namespace kestra::ui::qt {

struct ViewEvents {
    std::function<void(WindowState)> mainStateChanged;
    // Where minimising goes unconfirmed: the table window came on the screen (true) or left
    // it, as far as the window system confirms.
    std::function<void(bool)> mainOnScreen;
    std::function<void(const QString& window, const QString& control, int index)> click;
    // The second press of a left double click, after the first press's click.
    std::function<void(const QString& window, const QString& control, int index)> doubleClick;
    // The mouse went down on line `line` of a list.
    std::function<void(const QString& window, const QString& control, int index, int line)>
        selectLine;
    // A list was scrolled (the wheel, or a press on its scroll bar) to show `topLine` first.
    std::function<void(const QString& window, const QString& control, int index, int topLine)>
        scrollList;
    // A key went down in the window, as its virtual key code (KeyCodes.h): the window's own
    // keys, and those a text box of the window leaves.
    std::function<void(const QString& window, int key)> keyDown;
    // A key pressed in a text box before the box takes it, with the caret's position: first the
    // key that went down (its virtual key code), then, unless that used it up, the character it
    // typed. Each returns true when the key is used up. Then each change the player makes to
    // the box's text.
    std::function<bool(const QString& window, const QString& control, int index, int key,
                       int caret)>
        boxKeyDown;
    std::function<bool(const QString& window, const QString& control, int index, int character,
                       int caret)>
        boxKeyPress;
    std::function<void(const QString& window, const QString& control, int index,
                       const QString& text, int caret)>
        boxEdited;
    // The window became the active one.
    std::function<void(const QString& window)> activated;
    std::function<void()> mainClosed;
    // Mouse moves, and buttons going down and up (1 left, 2 right, 4 middle), by control name;
    // an empty control name is the window itself outside its controls.
    std::function<void(const QString& window, const QString& control, int index)> mouseMove;
    std::function<void(const QString& window, const QString& control, int index, int button)>
        mouseDown;
    std::function<void(const QString& window, const QString& control, int index, int button)>
        mouseUp;
};

class WindowView : public QWidget {
public:
    // `scale` maps the window's Scene pixels to the screen; it is fixed before the first Apply.
    // `table` is the table window's view, for a side window; null for the table itself. A side
    // window is a transient of the table; where the window system cannot place top-level
    // windows it is a child window of the table, so that it stands where the Scene puts it.
    WindowView(Window& window, SpriteCache& sprites, const ViewEvents& events,
               const ViewScale& scale, bool isMain, WindowView* table, WindowSystem system);

    // A place in the window's Scene pixels, in the widget's own pixels.
    QRectF ToView(const QRectF& scenePlace) const { return scale_.ToView(scenePlace); }

    // Takes the window's pending changes. Every view takes its window's before any applies
    // them, so that what the client changes meanwhile is recorded afresh.
    void TakeChanges() { window_.TakeChanges(pending_); }
    // Applies the taken changes: the window's settings (caption, geometry, visibility, state,
    // opacity, order, text boxes, focus), then a paint of the part that changed, scheduled, or
    // done before returning with `now`. Nothing taken: nothing done (but the first time).
    void Apply(bool now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySettings();
    void ApplyTableState();
    void ReportState(std::optional<WindowState> state);
    void NoteOnScreen();
    // Where the window's Scene coordinates start: the table's corner for a child window.
    QPoint Origin() const;
    void BringToFrontOnce();
    void ApplyTopMost();
    void StartPendingMove(QPointF press);
    void ShowCursorOf(const Control* c);
    void ApplyTextBoxes();
    void ApplyFocus();

    Window& window_;
    const ViewEvents& events_;
    const ViewScale& scale_;
    bool isMain_;
    WindowView* table_;
    // A side window drawn inside the table window, moved by the view itself when dragged.
    bool child_;
    bool dragging_ = false;
    QPointF dragOffset_;
    // The table window's state as the window system confirms it.
    TableWindowStates states_;
    bool onScreenReported_ = false;
    bool watchingExpose_ = false;
    ScenePainter painter_;
    // The changes taken and not applied yet; kept between syncs, emptied, so that its storage
    // is reused.
    WindowChanges pending_;
    // Not applied yet: the first Apply applies and paints everything.
    bool fresh_ = true;
    int raisesDone_ = 0;
    int movesDone_ = 0;
    // The control a button went down on: it gets the button's release, and a click when the
    // release is over it too.
    QString pressedName_;
    int pressedIndex_ = -1;
    bool pressed_ = false;
    bool applying_ = false;
    // The native edits of the window's text boxes, by control name and index.
    std::map<std::pair<QString, int>, TextBoxEdit*> boxes_;
    int focusDone_ = 0;
};

}  // namespace kestra::ui::qt
