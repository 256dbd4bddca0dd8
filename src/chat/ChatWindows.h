#pragma once
// The chat's two windows: the history Talk (Text1) and the quick replies huifu (List1, the
// phrases of "chat.txt"; List2, the voice phrases).

#include <QString>

#include "chat/ChatState.h"
#include "table/Context.h"

namespace kestra::chat {

// A phrase of the voice list: its text and the number that names its sound files.
struct VoicePhrase {
    int number;
    const char* text;
};
inline constexpr VoicePhrase kVoicePhrases[] = {
    {0, "大家好"},   {2, "快点吧"},   {3, "运气真好"},
    {5, "我要赢了"}, {7, "再来一局"}, {8, "不好意思"},
};

// The history list Talk.Text1 (the window is made hidden when it does not exist yet).
ui::Control& HistoryList(table::Context& ctx);
// Adds a line to the history, wrapped, and scrolls to its end.
void AddToHistory(table::Context& ctx, const QString& line);
// Shows the history top-most over the lower middle of the table.
void ShowHistory(table::Context& ctx);
void HideHistory(table::Context& ctx);
void ToggleHistory(table::Context& ctx);

// The quick-reply window, its lists filled the first time it is made.
ui::Window& Replies(table::Context& ctx, ChatState& state);
// imgword1 (list 1) and imgword2 (list 2): shows the window with that list, or hides it when
// that list is already showing.
void ToggleReplies(table::Context& ctx, ChatState& state, int list);
void HideReplies(table::Context& ctx);

}  // namespace kestra::chat
