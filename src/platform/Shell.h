#pragma once

#include <QString>
#include <functional>

namespace kestra::platform {

// Opens a web address in the system browser.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void OpenUrl(const QString& address) = 0;
};

// The embedded page panel of the table.
class WebPanel {
public:
    virtual ~WebPanel() = default;
    virtual void Navigate(const QString& address) = 0;
    // How each navigation ends: the page loaded (true) or the navigation failed (false). A
    // panel that shows no pages never reports. By value: a panel keeps the callback (moves it).
    // NOLINTNEXTLINE(performance-unnecessary-value-param): this default drops it.
    virtual void OnPageDone(std::function<void(bool loaded)> report) { (void)report; }
};

}  // namespace kestra::platform
