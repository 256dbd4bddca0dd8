/*
 * Connects the table's chat input and the lines the server relays to the chat functions, which
 * share one ChatState. Sending goes through BoxKeyPress, whose callback starts a timer. When the
 * timer fires after kSendLockMs it sets chatAllowed again and turns itself off, so each lock lasts
 * one interval. Receive reads the operator's word list only on the first relayed line.
 */
#include "chat/TableChat.h"

#include "chat/ChatReceive.h"
#include "chat/ChatSend.h"
#include "chat/ChatText.h"
#include "chat/ChatWindows.h"

namespace kestra::chat {

namespace {

// Virtual key codes for Alt and C.
constexpr int kAltKey = 18;
constexpr int kCKey = 67;

}  // namespace

TableChat::TableChat(table::Context& ctx, services::Sound& sound)
    : ctx_(ctx), sound_(sound), lock_(ctx.platform.loop.CreateTimer()) {
    lock_->SetInterval(kSendLockMs);
    // The callback captures this, and the timer is owned by lock_, so it cannot outlive the object
    // it calls into.
    lock_->SetCallback([this] {
        ctx_.table.chatAllowed = true;
        lock_->SetEnabled(false);
    });
}

TableChat::~TableChat() = default;

void TableChat::Clear() {
    if (ui::Window* talk = ctx_.scene.FindWindow(QStringLiteral("Talk")))
        talk->At("Text1").ClearLines();
    // The typing state is reset even when no Talk window was ever made.
    ForgetTyping(ctx_, state_);
}

bool TableChat::BoxKeyPress(int key) {
    // Starting the lock is left to Chat_KeyPress, which calls back when a line is sent.
    return Chat_KeyPress(ctx_, state_, key, [this] { lock_->SetEnabled(true); });
}

void TableChat::BoxChanged() {
    Chat_Change(ctx_, state_);
}

void TableChat::SendButton() {
    chat::SendButton(ctx_, state_);
}

void TableChat::HistoryButton() {
    ToggleHistory(ctx_);
}

void TableChat::PictureClick(int position) {
    Tou_Click(ctx_, state_, position);
}

void TableChat::PhraseButton(int list) {
    ToggleReplies(ctx_, state_, list);
}

void TableChat::PhraseDoubleClick(int list, int line) {
    // List 1 holds the text phrases; any other list number uses the voice phrases and the sound
    // service.
    if (list == 1)
        SendPhrase(ctx_, state_, line);
    else
        SendVoicePhrase(ctx_, state_, sound_, line);
}

// Alt and then C, with no other key between, hides the history.
void TableChat::HistoryKeyDown(int key) {
    // Alt then C hides the history; Alt, X, C does not, because X clears the mark.
    if (key == kCKey && state_.historyAltMark) HideHistory(ctx_);
    // Every key resets the mark, C included, so a second C needs a new Alt.
    state_.historyAltMark = key == kAltKey;
}

void TableChat::FocusBox() {
    ctx_.main().RequestFocus(QStringLiteral("Chat"));
}

void TableChat::Receive(const codec::ChatMessage& message) {
    // The operator's list is read with the first line, so that a file put in place before the
    // table fills is honoured.
    if (!state_.wordsLoaded) {
        // The flag is set before the read, so a missing or unreadable file is not tried again on
        // later lines.
        state_.wordsLoaded = true;
        if (const std::optional<QByteArray> words =
                ctx_.platform.files.Read(QString::fromLatin1(kWordListFile)))
            state_.operatorWords = ParseWordList(*words);
    }
    ReceiveChat(ctx_, sound_, state_.operatorWords, message);
}

}  // namespace kestra::chat
