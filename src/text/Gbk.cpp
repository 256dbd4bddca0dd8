#include "text/Gbk.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kestra::text {

namespace {

// Qt 6.4 does not list GBK in encodingForName(), but the name constructor (ICU) knows it.
QStringEncoder MakeEncoder() { return QStringEncoder("GBK", QStringConverter::Flag::Stateless); }

}  // namespace

QByteArray EncodeGbkChar(char32_t codePoint) {
    if (codePoint < 0x80) return QByteArray(1, static_cast<char>(codePoint));
    QStringEncoder encoder = MakeEncoder();
    const QString one = QString::fromUcs4(&codePoint, 1);
    QByteArray bytes = encoder.encode(one);
    // A character outside GBK comes back as a substitution byte or an error; either way the
    // frame carries a single '?', and a valid GBK character is always exactly two bytes.
    if (encoder.hasError() || bytes.size() != 2) return QByteArray(1, '?');
    return bytes;
}

QByteArray ToGbk(const QString& text) {
    QByteArray out;
    for (char32_t cp : CodePoints(text)) out += EncodeGbkChar(cp);
    return out;
}

QString FromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

std::u32string CodePoints(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

}  // namespace kestra::text
