#pragma once
// Shaping a chat line for display: the word filter and the wrapping into list entries.

#include <QString>
#include <QStringList>

#include "ui/Scene.h"

namespace kestra::chat {

// The history window wraps lines at 44 columns; the ticker shows 45 characters.
inline constexpr int kHistoryColumns = 44;
inline constexpr int kTickerChars = 45;

// Removes every occurrence of each word, the operator's words first, then the table's own
// list, in order and case-sensitively.
QString FiltChat(QString text, const QStringList& operatorWords);

// Display columns of one character: 2 for a GBK double-byte character, 1 for any other.
int Columns(char32_t c);

// Adds `text` to the list as entries of about `width` columns: the first entry as it is, each
// later one indented by a space. The text ends at its first NUL; an empty text adds nothing.
void AddWrapped(ui::Control& list, const QString& text, int width);

// The operator's word list: one word a line, in UTF-8 or GBK; blank lines are skipped.
QStringList ParseWordList(const QByteArray& bytes);

}  // namespace kestra::chat
