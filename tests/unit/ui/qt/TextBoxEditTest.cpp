// A text box's native edit paints all of itself: its caret blinking repaints the caret and
// nothing of the window beneath it.

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>

#include "ui/qt/QtTestApp.h"
#include "ui/qt/TextBoxEdit.h"

namespace kestra::test {
namespace {

// A window that paints itself red and counts its paints.
class Beneath : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPainter(this).fillRect(event->rect(), Qt::red);
    }
};

class TextBoxEditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        window.resize(200, 100);
        edit = new ui::qt::TextBoxEdit(&window, {});
        edit->setGeometry(20, 30, 120, 22);
        edit->setText(QStringLiteral("hello"));
        window.show();
        edit->setFocus();
        QCoreApplication::processEvents();
        window.repaint();
    }

    Beneath window;
    ui::qt::TextBoxEdit* edit = nullptr;
};

TEST_F(TextBoxEditTest, RepaintingTheEditPaintsNothingOfTheWindowBeneath) {
    window.paints = 0;
    // What the caret's blink asks for: its own rectangle painted again.
    edit->repaint(QRect(30, 2, 2, 18));
    edit->repaint();
    EXPECT_EQ(window.paints, 0);
}

TEST_F(TextBoxEditTest, TheEditCoversItsWholeRectangle) {
    const QImage picture = window.grab().toImage();
    const QRect box = edit->geometry();
    int uncovered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (picture.pixelColor(x, y) == QColor(Qt::red)) ++uncovered;
    EXPECT_EQ(uncovered, 0);
    // Beside the edit the window shows.
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red));
}

}  // namespace
}  // namespace kestra::test
