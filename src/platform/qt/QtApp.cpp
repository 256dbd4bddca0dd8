#include "platform/qt/QtApp.h"

#include <QCoreApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestra::platform::qt {

void QtApp::EndWith(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    QCoreApplication::exit(exitCode);
    throw ProgramEnded{};
}

void QtApp::ReleaseFreedMemory() {
#if defined(__GLIBC__)
    // Free pages inside the heap, not only at its end, are handed back.
    malloc_trim(0);
#endif
}

}  // namespace kestra::platform::qt
