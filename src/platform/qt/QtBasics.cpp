/*
 * Qt versions of the screen-size and browser services.
 */
#include "platform/qt/QtBasics.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace kestra::platform::qt {

ScreenSize QtScreen::Size() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the size falls back to 1024 by 768.
    if (!screen) return {1024, 768};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

void QtShell::OpenUrl(const QString& address) {
    // The result of openUrl is dropped, so a failure to open is never reported.
    QDesktopServices::openUrl(QUrl(address));
}

}  // namespace kestra::platform::qt
