#include "chat/ChatText.h"

#include <QStringDecoder>
#include <string>

#include "text/Gbk.h"

namespace kestra::chat {

namespace {

// Words no line from a player may show.
constexpr const char* kTableWords[] = {"法轮功", "他妈的", "她妈的", "它妈的", "婊子养的", "婊子",
                                       "淫",     "色情",   "黄色",   "shit",   "fuck"};

QString FromCodePoints(const std::u32string& chars, std::size_t from, std::size_t to) {
    std::u32string part = chars.substr(from, to > from ? to - from : 0);
    return QString::fromUcs4(part.data(), static_cast<qsizetype>(part.size()));
}

}  // namespace

QString FiltChat(QString text, const QStringList& operatorWords) {
    for (const QString& word : operatorWords)
        if (!word.isEmpty()) text.remove(word, Qt::CaseSensitive);
    for (const char* word : kTableWords) text.remove(QString::fromUtf8(word), Qt::CaseSensitive);
    return text;
}

int Columns(char32_t c) {
    return text::EncodeGbkChar(c).size() == 2 ? 2 : 1;
}

// Positions below are 1-based, as the wrapping rule counts them: an entry is emitted at
// position i when i is the last character or the columns counted so far reach the width.
void AddWrapped(ui::Control& list, const QString& text, int width) {
    std::u32string chars = text::CodePoints(text);
    if (const std::size_t nul = chars.find(U'\0'); nul != std::u32string::npos) chars.resize(nul);
    const std::size_t n = chars.size();
    if (n == 0) return;
    std::size_t s = 1;
    int w = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        if (i == n || w >= width) {
            if (s == 1) {
                list.AddLine(FromCodePoints(chars, 0, i));
                s = i + 1;
            } else {
                const std::size_t last = i == n ? n : i - 1;
                list.AddLine(QLatin1Char(' ') + FromCodePoints(chars, s - 1, last));
                s = i;
            }
            w = 0;
        }
        w += Columns(chars[i - 1]);
    }
}

QStringList ParseWordList(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8(bytes);
    if (utf8.hasError()) decoded = text::FromGbk(bytes);
    decoded.remove(QChar(0xFEFF));  // a byte-order mark some editors write
    QStringList words;
    for (QString line : decoded.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.isEmpty()) words << line;
    }
    return words;
}

}  // namespace kestra::chat
