#pragma once

#include <QString>
#include <optional>

#include "platform/Dialogs.h"

namespace kestra::platform::qt {

struct OpenMessage {
    QString title, text;
};

// Modal message boxes. With a log file set (KESTRA_DIALOG_LOG), each box is appended to it as
// one JSON line and dismissed at once, for unattended runs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QString logPath) : logPath_(std::move(logPath)) {}
    void ShowMessage(const QString& text, const QString& title) override;
    // The box on screen now, if any (for the scene dump).
    const std::optional<OpenMessage>& open() const { return open_; }

private:
    QString logPath_;
    std::optional<OpenMessage> open_;
};

}  // namespace kestra::platform::qt
