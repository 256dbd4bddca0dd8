#pragma once
// The lobby's window: the settings the client is started with, buttons for the client and
// the four messages, and the log. It minimises and restores itself on the client's system
// commands.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>
#include <utility>
#include <vector>

#include "LobbySession.h"
#include "MessageLog.h"
#include "ui/TableWindowStates.h"

namespace kestra::lobby {

class LobbyWindow : public QWidget {
    Q_OBJECT
public:
    LobbyWindow(LobbySession& session, MessageLog& log);
    ~LobbyWindow() override;

private:
    QWidget* BuildSettings();
    QWidget* BuildButtons();
    void ApplySettings();
    void SystemCommand(const platform::LobbyMessage& message);

    LobbySession& session_;
    MessageLog& log_;
    QPlainTextEdit* logView_ = nullptr;
    std::vector<std::pair<QLineEdit*, QString LobbySettings::*>> texts_;
    std::vector<std::pair<QSpinBox*, int LobbySettings::*>> numbers_;
    // The window's state as the window system confirms it: where a minimise goes unreported,
    // a restore maps the window afresh.
    ui::TableWindowStates states_;
};

}  // namespace kestra::lobby
