#include "platform/qt/QtApp.h"

#include <QCoreApplication>

namespace kestra::platform::qt {

void QtApp::EndWith(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    QCoreApplication::exit(exitCode);
    throw ProgramEnded{};
}

}  // namespace kestra::platform::qt
