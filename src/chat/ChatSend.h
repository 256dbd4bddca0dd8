#pragma once
// Typing and sending: the chat box Chat, the private mode a click on a player's picture
// starts, the send button and the quick replies.

#include <QString>
#include <functional>

#include "chat/ChatState.h"
#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::chat {

inline constexpr int kEnterKey = 13;
inline constexpr int kBackspaceKey = 8;
// Follows the speaker's name in a public line, and both names in a private one.
inline constexpr const char* kSays = "说道： ";

// The line the box would send: empty when there is nothing to send (an empty box or the bare
// private prefix). Fills in the frame's addressee for a private line; a line ends private mode.
QString ComposeLine(table::Context& ctx, ChatState& state, net::Packet& frame,
                    const QString& typed);

// A key pressed in the box; the Scene holds the box's text and caret as the key found them.
// Returns true when Enter tried to send (the key is used up).
// `startLock` starts the 800 ms send lock.
bool Chat_KeyPress(table::Context& ctx, ChatState& state, int key,
                   const std::function<void()>& startLock);
// The player changed the box's text (the Scene holds the new text and caret).
void Chat_Change(table::Context& ctx, ChatState& state);
// The table was left: the box empties and private mode ends, so that nothing typed at this
// table goes out at the next one.
void ForgetTyping(table::Context& ctx, ChatState& state);
// The send button: the line goes out whatever the lock, even from a watching client.
void SendButton(table::Context& ctx, ChatState& state);
// A click on the picture of the player at position i: the next line goes to that player only.
void Tou_Click(table::Context& ctx, ChatState& state, int position);
// A double click on a quick reply (List1) or a voice phrase (List2) of huifu.
void SendPhrase(table::Context& ctx, ChatState& state, int line);
void SendVoicePhrase(table::Context& ctx, ChatState& state, services::Sound& sound, int line);

// The file of a voice phrase for a player's record: "v", voice set, voice number, sex, kind,
// letter, number, ".wav". Empty when any part is not plain letters and digits (the parts come
// from the server's bytes), so no name can reach outside the voice folder.
QString VoiceFileName(const table::PlayerInfo& player, std::uint8_t letter, int number);

}  // namespace kestra::chat
