/*
 * GoogleTest prints failing Qt values through these PrintTo overloads: strings quoted, bytes as
 * hex and lists in braces.
 */
#pragma once
// Readable failure messages for Qt values in test assertions.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// For example, the bytes "ab" print as [61 62].
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '[' << bytes.toHex(' ').toStdString() << ']';
}

inline void PrintTo(const QStringList& lines, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < lines.size(); ++i)
        *os << (i ? ", " : "") << '"' << lines[i].toStdString() << '"';
    *os << '}';
}
