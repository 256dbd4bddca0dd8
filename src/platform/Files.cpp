/*
 * Joins a folder and a backslash-separated relative name into one path that uses '/'.
 */
#include "platform/Files.h"

namespace kestra::platform {

QString JoinProgramPath(const QString& folder, const QString& relative) {
    QString tail = relative;
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!tail.startsWith(QLatin1Char('/'))) tail.prepend(QLatin1Char('/'));
    QString head = folder;
    while (head.endsWith(QLatin1Char('/'))) head.chop(1);
    return head + tail;
}

}  // namespace kestra::platform
