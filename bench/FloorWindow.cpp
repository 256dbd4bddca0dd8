// The floor that bench/measure compares the client with: a bare Qt widgets window of the
// table's size holding one line edit with the keyboard focus, so that its caret blinks as the
// chat box's does. Compiled by bench/measure with g++ against Qt6Widgets alone.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(1024, 768);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(20, 700, 300, 22);
    window.show();
    window.activateWindow();
    edit->setFocus();
    return app.exec();
}
