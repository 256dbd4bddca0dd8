#pragma once

#include <QString>

namespace kestra::platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message box with an OK button; returns when it is dismissed. An empty title
    // means the program's default title.
    virtual void ShowMessage(const QString& text, const QString& title) = 0;
};

}  // namespace kestra::platform
