#pragma once
// What the chat remembers between the player's keys and clicks. The send lock (chatAllowed)
// and the history button's blinks live in TableState, which start-up resets.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kestra::chat {

struct ChatState {
    // "你对" + name + "说 ：" while a private line is being typed; empty otherwise.
    QString privatePrefix;
    std::uint8_t privateTarget = 0;  // the addressee's seat mask
    // The box's text as Backspace found it, and whether the change that follows leaves the
    // private mode (the caret stood inside the prefix).
    QString rememberedText;
    bool leavingPrivate = false;
    // Alt pressed in the history window: C right after it hides the window.
    bool historyAltMark = false;
    // The quick-reply lists are filled once, when their window is first made.
    bool repliesLoaded = false;
    // The operator's extra words for the filter, read once from the program folder.
    QStringList operatorWords;
    bool wordsLoaded = false;
};

// Private mode is over (a line sent, the prefix removed, the table left): the prefix, the
// addressee, the remembered text and a pending removal are all forgotten, or a later change
// of the box would bring the old line back.
inline void EndPrivateMode(ChatState& state) {
    state.privatePrefix.clear();
    state.privateTarget = 0;
    state.rememberedText.clear();
    state.leavingPrivate = false;
}

}  // namespace kestra::chat
