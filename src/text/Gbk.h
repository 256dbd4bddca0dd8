#pragma once
// GBK (code page 936) conversion: the one place that turns text into wire bytes and back.

#include <QByteArray>
#include <QString>
#include <string>

namespace kestra::text {

// Encodes one character (a Unicode code point) as GBK: one byte for ASCII, two bytes
// (lead byte first) for a double-byte character, and the single byte '?' for a character
// GBK cannot hold.
QByteArray EncodeGbkChar(char32_t codePoint);

// Encodes a whole string character by character with the rules of EncodeGbkChar.
QByteArray ToGbk(const QString& text);

// Decodes GBK bytes; invalid sequences become U+FFFD.
QString FromGbk(const QByteArray& bytes);

// The code points of a string, so that callers can count and cut by characters, not bytes.
std::u32string CodePoints(const QString& text);

}  // namespace kestra::text
