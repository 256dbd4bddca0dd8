/*
 * Reduces the server's frame log to direction-and-text strings, which IndexOf then searches by
 * prefix.
 */
#include "ServerLog.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace kestra::e2e {

QStringList ServerFrames(const QString& logPath) {
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Keeps the arrow and the text after the bracketed field; lines of other shapes are skipped.
    static const QRegularExpression frame(QStringLiteral(R"(^\S+ (<-|->) \S+ \[[^\]]*\] (.*)$)"));
    QStringList out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
        if (const auto m = frame.match(line); m.hasMatch())
            out << m.captured(1) + " " + m.captured(2);
    return out;
}

int IndexOf(const QStringList& frames, const QString& start, int from) {
    // A negative start counts as 0.
    for (int i = std::max(from, 0); i < frames.size(); ++i)
        if (frames[i].startsWith(start)) return i;
    return -1;
}

}  // namespace kestra::e2e
