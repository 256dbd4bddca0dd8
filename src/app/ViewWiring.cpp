/*
 * Fills each ViewEvents callback with a lambda that forwards the view's arguments to the matching
 * Client method. Most calls are wrapped in platform::Guard. The two box-key handlers hand the
 * client's result back to the view. Every lambda holds client by reference, so client must outlive
 * any use of these callbacks.
 */
#include "app/ViewWiring.h"

#include "platform/App.h"

namespace kestra::app {

void ConnectViews(ui::qt::ViewEvents& events, client::Client& client) {
    // A resize or state change of the main window goes to MainFormResized.
    events.mainStateChanged = [&client](ui::WindowState state) {
        platform::Guard([&] { client.MainFormResized(state); });
    };
    // The window and control names and the control index are passed through unchanged.
    events.click = [&client](const QString& window, const QString& control, int index) {
        platform::Guard([&] { client.Click(window, control, index); });
    };
    events.selectLine = [&client](const QString& window, const QString& control, int index,
                                  int line) { client.SelectLine(window, control, index, line); };
    events.scrollList = [&client](const QString& window, const QString& control, int index,
                                  int topLine) {
        client.ScrollList(window, control, index, topLine);
    };
    events.doubleClick = [&client](const QString& window, const QString& control, int index) {
        platform::Guard([&] { client.DoubleClick(window, control, index); });
    };
    events.keyDown = [&client](const QString& window, int key) {
        platform::Guard([&] { client.KeyDown(window, key); });
    };
    events.boxKeyDown = [&client](const QString& window, const QString& control, int index, int key,
                                  int caret) {
        // used stays false unless BoxKeyDown runs and returns true. The view receives this value.
        bool used = false;
        platform::Guard([&] { used = client.BoxKeyDown(window, control, index, key, caret); });
        return used;
    };
    events.boxKeyPress = [&client](const QString& window, const QString& control, int index,
                                   int character, int caret) {
        // This follows the same rule as boxKeyDown: false unless BoxKeyPress runs and says the
        // character was used.
        bool used = false;
        platform::Guard(
            [&] { used = client.BoxKeyPress(window, control, index, character, caret); });
        return used;
    };
    // The edited text and caret position are passed to the client as the view reports them.
    events.boxEdited = [&client](const QString& window, const QString& control, int index,
                                 const QString& text, int caret) {
        platform::Guard([&] { client.BoxEdited(window, control, index, text, caret); });
    };
    events.activated = [&client](const QString& window) {
        platform::Guard([&] { client.Activated(window); });
    };
    events.mouseMove = [&client](const QString& window, const QString& control, int index) {
        platform::Guard([&] { client.MouseMove(window, control, index); });
    };
    events.mouseDown = [&client](const QString& window, const QString& control, int index,
                                 int button) {
        platform::Guard([&] { client.MouseDown(window, control, index, button); });
    };
    events.mouseUp = [&client](const QString& window, const QString& control, int index,
                               int button) {
        platform::Guard([&] { client.MouseUp(window, control, index, button); });
    };
    // Closing the main window unloads the client.
    events.mainClosed = [&client] { platform::Guard([&] { client.Unload(); }); };
}

}  // namespace kestra::app
