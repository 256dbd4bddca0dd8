#include "platform/qt/QtApp.h"

#include <QCoreApplication>

namespace kestra::platform::qt {

void QtApp::End() {
    ended_ = true;
    QCoreApplication::exit(0);
    throw ProgramEnded{};
}

}  // namespace kestra::platform::qt
