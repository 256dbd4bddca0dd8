/*
 * Stops the caret blink across the application by setting the flash time to zero when the
 * single-shot rest timer fires. A key press, input-method event, mouse press or focus gain on a
 * line edit gives back the saved rate and restarts the timer.
 */
#include "ui/qt/CaretRest.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace kestra::ui::qt {

CaretRest::CaretRest(int restMs) : blinkMs_(QApplication::cursorFlashTime()) {
    rest_.setSingleShot(true);
    rest_.setInterval(restMs);
    connect(&rest_, &QTimer::timeout, this, [this] { Rest(); });
    qApp->installEventFilter(this);
    rest_.start();
}

CaretRest::~CaretRest() {
    if (resting_) QApplication::setCursorFlashTime(blinkMs_);
}

void CaretRest::Rest() {
    rest_.stop();
    // A flash time of zero or less already means no blink, so there is nothing to stop.
    if (resting_ || blinkMs_ <= 0) return;
    resting_ = true;
    // Line edits follow the flash time as it changes: with none, the caret is drawn and stays.
    QApplication::setCursorFlashTime(0);
}

void CaretRest::Wake() {
    if (resting_) {
        resting_ = false;
        QApplication::setCursorFlashTime(blinkMs_);
    }
    rest_.start();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::FocusIn:
            if (qobject_cast<QLineEdit*>(watched)) Wake();
            break;
        default:
            break;
    }
    // Returning false only watches, so each event still reaches its line edit.
    return false;
}

}  // namespace kestra::ui::qt
