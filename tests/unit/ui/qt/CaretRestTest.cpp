// The caret stops blinking after a rest without input in a text field, and blinks again at the
// desktop's rate from the next key, click or focus; input elsewhere leaves it resting.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "ui/qt/CaretRest.h"
#include "ui/qt/QtTestApp.h"

namespace kestra::test {
namespace {

// Tests CaretRest, which sets the application's cursor flash time to 0 on Rest. It brings back the
// desktop's rate on a key, click or focus in a text field, or when it is destroyed. The fixture
// records the desktop's rate and shows a window holding a QLineEdit and a QPushButton. Its helpers
// send synthetic key and mouse-press events straight to a widget with sendEvent.
class CaretRestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override {
        // The rate is read before any CaretRest exists, and it must be positive so a rest, which
        // sets 0, can be told apart from it.
        desktop = QApplication::cursorFlashTime();
        ASSERT_GT(desktop, 0);
        window.resize(200, 100);
        edit = new QLineEdit(&window);
        button = new QPushButton(&window);
        button->move(0, 50);
        window.show();
        edit->setFocus();
        // processEvents lets the show and the focus take effect before a test sends input.
        QCoreApplication::processEvents();
    }

    void Press(QWidget* target) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(target, &key);
    }

    void Click(QWidget* target) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    int desktop = 0;
    QWidget window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(CaretRestTest, ARestStopsTheBlinkAndInputInATextFieldStartsItAgain) {
    ui::qt::CaretRest rest;
    EXPECT_FALSE(rest.resting());
    EXPECT_EQ(QApplication::cursorFlashTime(), desktop);

    // Each input runs after a fresh Rest, so each must end the rest on its own.
    const std::pair<const char*, std::function<void()>> inputs[] = {
        {"key", [&] { Press(edit); }},
        {"click", [&] { Click(edit); }},
        {"focus",
         [&] {
             QFocusEvent focus(QEvent::FocusIn);
             QApplication::sendEvent(edit, &focus);
         }},
    };
    for (const auto& [what, input] : inputs) {
        rest.Rest();
        EXPECT_TRUE(rest.resting()) << what;
        EXPECT_EQ(QApplication::cursorFlashTime(), 0) << what;  // the caret stands, shown
        input();
        EXPECT_FALSE(rest.resting()) << what;
        EXPECT_EQ(QApplication::cursorFlashTime(), desktop) << what;
    }
}

TEST_F(CaretRestTest, InputOutsideTextFieldsLeavesTheCaretResting) {
    ui::qt::CaretRest rest;
    rest.Rest();
    // Neither the button nor the bare window is a text field, so none of these inputs ends the
    // rest.
    Press(button);
    Click(button);
    Click(&window);
    EXPECT_TRUE(rest.resting());
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
}

TEST_F(CaretRestTest, TheDesktopsRateComesBackWhenItEnds) {
    {
        ui::qt::CaretRest rest;
        rest.Rest();
    }
    EXPECT_EQ(QApplication::cursorFlashTime(), desktop);
}

}  // namespace
}  // namespace kestra::test
