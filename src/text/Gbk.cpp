#include "text/Gbk.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kestra::text {

namespace {

// Qt 6.4 does not list GBK in encodingForName(), but the name constructor (ICU) knows it.
QStringEncoder MakeEncoder() {
    return QStringEncoder("GBK", QStringConverter::Flag::Stateless);
}

}  // namespace

QByteArray EncodeGbkChar(char32_t codePoint) {
    if (codePoint < 0x80) return QByteArray(1, static_cast<char>(codePoint));
    QStringEncoder encoder = MakeEncoder();
    const QString one = QString::fromUcs4(&codePoint, 1);
    QByteArray bytes = encoder.encode(one);
    // A character outside GBK comes back as an error; the frame then carries a single '?'. A
    // GBK character is one byte (the euro sign, 0x80) or two.
    if (encoder.hasError() || bytes.isEmpty() || bytes.size() > 2) return QByteArray(1, '?');
    return bytes;
}

QByteArray ToGbk(const QString& text) {
    QByteArray out;
    for (char32_t cp : CodePoints(text)) out += EncodeGbkChar(cp);
    return out;
}

QString FromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    // The decoder holds back a lead byte at the very end, waiting for more; a closing zero
    // makes it give the lone byte up as a replacement character.
    QString text = decoder.decode(bytes + '\0');
    if (text.endsWith(QChar(0))) text.chop(1);
    return text;
}

std::u32string CodePoints(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

}  // namespace kestra::text
