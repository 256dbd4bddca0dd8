#pragma once
// Where control lines come from: standard input, or a local socket that scripts can write
// to while the server runs in the background. Each answer goes back as one line.

#include <QByteArray>
#include <QLocalServer>
#include <QSocketNotifier>
#include <memory>

#include "Control.h"

namespace kestra::server {

class StdinControl {
public:
    explicit StdinControl(Control& control);

private:
    void ReadAvailable();

    Control& control_;
    QSocketNotifier notifier_;
    QByteArray pending_;
};

class LocalSocketControl {
public:
    explicit LocalSocketControl(Control& control);
    bool Listen(const QString& path, QString* error);

private:
    Control& control_;
    QLocalServer server_;
};

}  // namespace kestra::server
