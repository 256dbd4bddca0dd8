#pragma once

#include <QString>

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
};

}  // namespace kestra::platform
