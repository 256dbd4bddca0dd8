#pragma once
// Tests of the Qt view need a running application on the offscreen platform, and the artwork.

#include <QApplication>

#include "KestraAssets.h"

namespace kestra::test {

// Creates the application once for the whole test program; it lives until the program ends.
inline void EnsureQtApp() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "unit_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    KestraInitAssets();
}

}  // namespace kestra::test
