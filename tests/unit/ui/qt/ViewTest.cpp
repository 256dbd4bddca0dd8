// The table window on screen: mouse events reach the client by control name and light the
// table; keeping the window in front does not show it again.

#include <QLineEdit>
#include <QMouseEvent>

#include "platform/qt/QtSpriteStore.h"
#include "support/ClientFixture.h"
#include "ui/qt/QtTestApp.h"
#include "ui/qt/SceneViews.h"

namespace kestra::test {
namespace {

class View : public ClientFixture {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        ASSERT_TRUE(Start());
        views = std::make_unique<ui::qt::SceneViews>(client->scene(), cache, available);
        views->events.mouseMove = [this](const QString& w, const QString& c, int i) {
            log << QStringLiteral("move %1 %2").arg(c).arg(i);
            client->MouseMove(w, c, i);
        };
        views->events.mouseDown = [this](const QString& w, const QString& c, int i, int b) {
            log << QStringLiteral("down %1 %2 %3").arg(c).arg(i).arg(b);
            client->MouseDown(w, c, i, b);
        };
        views->events.mouseUp = [this](const QString& w, const QString& c, int i, int b) {
            log << QStringLiteral("up %1 %2 %3").arg(c).arg(i).arg(b);
            client->MouseUp(w, c, i, b);
        };
        views->events.click = [this](const QString&, const QString& c, int i) {
            log << QStringLiteral("click %1 %2").arg(c).arg(i);
        };
        views->events.mainStateChanged = [this](ui::WindowState) { ++stateChanges; };
        views->SyncNow();
        view = views->ViewOf("MainForm");
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        stateChanges = 0;
    }
    void TearDown() override { views.reset(); }

    QPointF Centre(const QString& name, int index = -1) {
        const ui::Control& c = Main(name, index);
        return {c.left() + c.width() / 2, c.top() + c.height() / 2};
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }

    // The screen's free area the table is fitted into; none: shown at the Scene's size.
    QRect available;
    ui::qt::SpriteCache cache{&platform::qt::QtSpriteStore::Path};
    std::unique_ptr<ui::qt::SceneViews> views;
    ui::qt::WindowView* view = nullptr;
    QStringList log;
    int stateChanges = 0;
};

TEST_F(View, MovingOverAButtonLightsItAndTheBareTablePutsItBack) {
    Send(QEvent::MouseMove, Centre("AnNiu", 3));
    EXPECT_EQ(Main("AnNiu", 3).sprite(), 159);
    Send(QEvent::MouseMove, Centre("ImgNum", 6));
    Send(QEvent::MouseMove, QPointF(300, 450));
    EXPECT_EQ(Main("AnNiu", 3).sprite(), 158);
    EXPECT_EQ(Main("ImgNum", 6).sprite(), 226);
    EXPECT_EQ(log, (QStringList{"move AnNiu 3", "move ImgNum 6", "move Pic1 -1"}));
}

TEST_F(View, MovesOverALabelReachWhatLiesBeneathIt) {
    Send(QEvent::MouseMove, Centre("ImgNum", 2));
    Send(QEvent::MouseMove, Centre("Level", 0));  // a label on the bottom bar
    EXPECT_EQ(log.last(), "move imgDilan -1");
    EXPECT_EQ(Main("ImgNum", 2).sprite(), 232);    // the bar leaves the keypad lit
    Send(QEvent::MouseMove, Centre("lblCaiChi"));  // a label on the bare table
    EXPECT_EQ(log.last(), "move Pic1 -1");
    EXPECT_EQ(Main("ImgNum", 2).sprite(), 222);
}

TEST_F(View, APressAndReleaseOverOneControlIsAClick) {
    const QPointF exit = Centre("AnNiu", 8);
    Send(QEvent::MouseButtonPress, exit, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, exit, Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"down AnNiu 8 1", "up AnNiu 8 1", "click AnNiu 8"}));
    log.clear();
    // Released elsewhere: no click; the release still goes to the pressed control.
    Send(QEvent::MouseButtonPress, exit, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Centre("AnNiu", 7), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"down AnNiu 8 1", "up AnNiu 8 1"}));
}

// Counts the window being hidden, shown and resized.
class ShowCounter : public QObject {
public:
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize) ++events;
        return false;
    }
};

TEST_F(View, BringingTheWindowToTheFrontDoesNotShowItAgain) {
    ASSERT_TRUE(view->isVisible());
    const QRect before = view->geometry();
    ShowCounter counter;
    view->installEventFilter(&counter);
    client->scene().main().RaiseOnce();
    views->SyncNow();
    QCoreApplication::processEvents();
    view->removeEventFilter(&counter);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), before);
    EXPECT_EQ(counter.events, 0);
    EXPECT_EQ(stateChanges, 0);
}

TEST_F(View, ADraggedWindowStaysWhereTheUserPutIt) {
    view->move(100, 80);
    QCoreApplication::processEvents();
    const ui::WindowGeometry& g = client->scene().main().geometry();
    EXPECT_EQ(g.left, 100);
    EXPECT_EQ(g.top, 80);
    EXPECT_EQ(g.width, 1024);
    // The next change of the table applies the Scene again without moving the window back.
    Send(QEvent::MouseMove, Centre("AnNiu", 3));
    views->SyncNow();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->pos(), QPoint(100, 80));
}

// A free area of half the table's size: the table window is drawn at half its size, and the
// mouse still finds each control where it is drawn.
class HalfSizeView : public View {
protected:
    HalfSizeView() { available = QRect(0, 0, 600, 384); }
    QPointF Drawn(const QString& name, int index = -1) { return Centre(name, index) * 0.5; }
};

TEST_F(HalfSizeView, TheWindowIsDrawnToFitAndInputMapsBackToTheTable) {
    EXPECT_DOUBLE_EQ(views->scale().factor(), 0.5);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 512, 384));
    // The Scene keeps the table's own pixels.
    EXPECT_EQ(client->scene().main().geometry(), (ui::WindowGeometry{0, 0, 1024, 768}));
    Send(QEvent::MouseMove, Drawn("AnNiu", 3));
    EXPECT_EQ(Main("AnNiu", 3).sprite(), 159);
    Send(QEvent::MouseButtonPress, Drawn("AnNiu", 8), Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, Drawn("AnNiu", 8), Qt::LeftButton);
    EXPECT_EQ(log,
              (QStringList{"move AnNiu 3", "down AnNiu 8 1", "up AnNiu 8 1", "click AnNiu 8"}));
    // The chat box's native edit stands where the box is drawn, its text at the same scale.
    const auto* edit = view->findChild<QLineEdit*>(QStringLiteral("Chat"));
    ASSERT_NE(edit, nullptr);
    const ui::Control& chat = Main("Chat");
    EXPECT_EQ(edit->geometry(),
              QRectF(chat.left() * 0.5, chat.top() * 0.5, chat.width() * 0.5, chat.height() * 0.5)
                  .toRect());
    EXPECT_DOUBLE_EQ(edit->font().pointSizeF(),
                     ui::qt::ControlFont(chat.fontSize() * 0.5).pointSizeF());
}

TEST_F(HalfSizeView, ADraggedWindowIsRecordedInTheTablesPixels) {
    view->move(50, 40);
    QCoreApplication::processEvents();
    const ui::WindowGeometry& g = client->scene().main().geometry();
    EXPECT_EQ(g, (ui::WindowGeometry{100, 80, 1024, 768}));
    Send(QEvent::MouseMove, Drawn("AnNiu", 3));
    views->SyncNow();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->pos(), QPoint(50, 40));
}

}  // namespace
}  // namespace kestra::test
