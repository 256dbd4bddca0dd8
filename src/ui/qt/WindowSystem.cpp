/*
 * Both capabilities are false when the Qt platform name starts with wayland, and true otherwise.
 */
#include "ui/qt/WindowSystem.h"

#include <QGuiApplication>

namespace kestra::ui::qt {

WindowSystem CurrentWindowSystem() {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return WindowSystem{!wayland, !wayland};
}

}  // namespace kestra::ui::qt
