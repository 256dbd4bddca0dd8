#pragma once
// The table's chat: what the player types and clicks, and the lines the server relays. Owns
// the chat's state, the 800 ms send lock and the operator's word list; the rest of the table
// sees it as the chat log a reset clears.

#include <memory>

#include "chat/ChatState.h"
#include "codec/Incoming.h"
#include "services/ChatLog.h"
#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::chat {

// The operator's extra words for the filter, one a line, in the program folder (optional).
inline constexpr const char* kWordListFile = "chatwords.txt";
inline constexpr int kSendLockMs = 800;

class TableChat final : public services::ChatLog {
public:
    TableChat(table::Context& ctx, services::Sound& sound);
    ~TableChat() override;

    // services::ChatLog: the history forgets every line; the box empties and private mode ends.
    void Clear() override;

    // Input. The Scene holds the box's text and caret as the key or the change left them.
    // Returns true when the key was used up (Enter).
    bool BoxKeyPress(int key);
    void BoxChanged();
    void SendButton();
    void HistoryButton();
    void PictureClick(int position);
    void PhraseButton(int list);
    void PhraseDoubleClick(int list, int line);
    void HistoryKeyDown(int key);
    // The table window became active: the box takes the keyboard.
    void FocusBox();

    void Receive(const codec::ChatMessage& message);

    const ChatState& state() const { return state_; }
    // Puts back a state read earlier (a harness that reuses one client between runs).
    void RestoreState(const ChatState& state) { state_ = state; }

private:
    table::Context& ctx_;
    services::Sound& sound_;
    ChatState state_;
    std::unique_ptr<platform::Timer> lock_;
};

}  // namespace kestra::chat
