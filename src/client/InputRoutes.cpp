#include "client/InputRoutes.h"

#include "launch/ExitWindows.h"

namespace kestra::client {

namespace {

struct ClickRoute {
    const char* window;
    const char* control;
    int index;  // -1: any index
    void (*handler)(Context&);
};

constexpr ClickRoute kClicks[] = {
    {"MainForm", "AnNiu", 8, launch::ToggleExitWindow},
    {"frmExit", "pbCloseMe", -1, launch::ConfirmExit},
    {"frmExit", "pbCancel", -1, launch::CancelExit},
    {"frmOtherExit", "imgOK", -1, launch::CloseExitNotice},
    {"frmOtherExit", "imgCancel", -1, launch::CloseExitNotice},
};

}  // namespace

bool RouteClick(Context& ctx, const QString& window, const QString& control, int index) {
    for (const ClickRoute& route : kClicks) {
        if (window == QLatin1String(route.window) && control == QLatin1String(route.control) &&
            (route.index < 0 || route.index == index)) {
            route.handler(ctx);
            return true;
        }
    }
    return false;
}

bool RouteKey(Context& ctx, const QString& window, int key) {
    if (window == QLatin1String("MainForm") && key == kEscapeKey) {
        launch::ToggleExitWindow(ctx);
        return true;
    }
    return false;
}

}  // namespace kestra::client
