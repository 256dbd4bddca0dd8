#pragma once
// The lobby's log. Every message from the client becomes one line
// "<ISO time> <message> <wParam> <lParam> <name>" on the output and in the log file; notes
// about what the lobby itself does go to the notes stream and the log file as
// "<ISO time> # <text>". Callers never hand it a secret in the clear.

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <functional>

#include "platform/LobbyLink.h"

namespace kestra::lobby {

QString FormatMessageLine(const QDateTime& when, const platform::LobbyMessage& message);
QString FormatNoteLine(const QDateTime& when, const QString& text);

class MessageLog {
public:
    // Either stream may be null; the log file is optional.
    MessageLog(QIODevice* out, QIODevice* notes) : out_(out), notes_(notes) {}

    // Appends to the file; false (with the reason in error) when it cannot be opened.
    bool OpenFile(const QString& path, QString& error);
    // Sees every line as it is written (the window's log view).
    void SetListener(std::function<void(const QString&)> listener) {
        listener_ = std::move(listener);
    }

    void Message(const platform::LobbyMessage& message);
    void Note(const QString& text);
    // A line for the output as it is (the script's "print").
    void Output(const QString& text);

private:
    void Write(QIODevice* stream, const QString& line);

    QIODevice* out_;
    QIODevice* notes_;
    QFile file_;
    std::function<void(const QString&)> listener_;
};

}  // namespace kestra::lobby
