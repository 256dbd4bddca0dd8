/*
 * Turns the chat box's text into chat frames and keeps private mode in ChatState. Every send goes
 * through SendLine: the frame is built for the own seat with no addressee, ComposeLine fills in
 * the line and may set the addressee, then the box empties and the packet goes out. Tou_Click
 * opens private mode with a prefix in the box. Chat_KeyPress records a Backspace that reaches the
 * prefix, and the Chat_Change that follows drops the prefix and ends the mode.
 */
#include "chat/ChatSend.h"

#include "chat/ChatWindows.h"
#include "codec/Outgoing.h"
#include "codec/SendChat.h"
#include "ui/ListScroll.h"

namespace kestra::chat {

namespace {

constexpr const char* kTooFast = "（发送消息太快！）";
constexpr int kHistoryLimit = 100;
// Voice phrases below this number are heard by the whole table; the others by the speaker.
constexpr int kSharedPhrases = 4;
constexpr int kWholeTablePhrase = 3;
constexpr std::uint8_t kLuckNumber = 100;
constexpr std::uint8_t kVoiceLetter = 'a';

ui::Control& Box(table::Context& ctx) {
    return ctx.main().At("Chat");
}

void ClearBox(table::Context& ctx) {
    Box(ctx).SetCaption(QString());
    Box(ctx).SetCaret(0);
}

void SendLine(table::Context& ctx, ChatState& state, const QString& typed,
              codec::ChatVoice voice = {}) {
    net::Packet frame = codec::ChatLine(ctx.table.MySeat(), 0, voice);
    QString line = ComposeLine(ctx, state, frame, typed);
    // When there is nothing to send, the box and the frame are left untouched. For a quick reply
    // of an out-of-range line under a prefix, AsTyped gives the bare prefix, which ComposeLine
    // turns into this empty line.
    if (line.isEmpty()) return;
    ClearBox(ctx);
    codec::SendPacket(ctx.transport, frame, line);
}

// A quick reply goes to the private addressee when one is chosen, as a typed line would.
QString AsTyped(const ChatState& state, const QString& phrase) {
    return state.privatePrefix.isEmpty() ? phrase : state.privatePrefix + phrase;
}

bool PlainPart(const QString& part) {
    if (part.isEmpty()) return false;
    for (QChar c : part)
        if (c.unicode() > 127 || !c.isLetterOrNumber()) return false;
    return true;
}

QString SelectedLine(const ui::Control& list, int line) {
    return line >= 0 && line < list.lines().size() ? list.lines().at(line) : QString();
}

}  // namespace

QString ComposeLine(table::Context& ctx, ChatState& state, net::Packet& frame,
                    const QString& typed) {
    const QString& prefix = state.privatePrefix;
    if (typed.isEmpty() || typed.trimmed() == prefix) return {};
    const QString& name = ctx.table.players[0].name;
    QString line;
    // The prefix's length is cut from the front. With name P and prefix 你对Q说 ：, typing that prefix
    // followed by hi sends hi with Q's seat as addressee. With addressee 0, the text becomes P对Q说
    // ：hi, which is the prefix without its leading 你.
    if (!prefix.isEmpty() && typed.contains(prefix)) {
        line = typed.mid(prefix.size());
        codec::SetChatTarget(frame, state.privateTarget);
        if (state.privateTarget == 0) line = name + prefix.mid(1) + line;
    } else {
        line = name + QString::fromUtf8(kSays) + typed;
    }
    EndPrivateMode(state);
    return line;
}

bool Chat_KeyPress(table::Context& ctx, ChatState& state, int key,
                   const std::function<void()>& startLock) {
    if (ui::Window* talk = ctx.scene.FindWindow(QStringLiteral("Talk"))) {
        ui::Control& history = talk->At("Text1");
        // Over 100 entries, the history is emptied whole rather than trimmed.
        if (history.lines().size() > kHistoryLimit) history.ClearLines();
    }
    bool used = false;
    if (key == kEnterKey && !ctx.table.watching) {
        used = true;
        if (ctx.table.chatAllowed) {
            ctx.table.chatAllowed = false;
            // The lock starts and the flag drops even when the box is empty and nothing goes out.
            startLock();
            SendLine(ctx, state, Box(ctx).caption());
        } else if (!Box(ctx).caption().isEmpty()) {
            ui::Control& history = HistoryList(ctx);
            history.AddLine(QString::fromUtf8(kTooFast));
            ClearBox(ctx);
            ui::ScrollTo(history, static_cast<int>(history.lines().size()) - 1);
        }
    }
    if (!state.privatePrefix.isEmpty() && key == kBackspaceKey) {
        state.rememberedText = Box(ctx).caption();
        // A caret at or before the prefix's end means this Backspace eats into the prefix. With an
        // 8-character prefix and caret 8, Chat_Change then keeps rememberedText from index 8
        // onward, which is the player's own words.
        if (Box(ctx).caret() <= state.privatePrefix.size()) state.leavingPrivate = true;
    }
    return used;
}

void Chat_Change(table::Context& ctx, ChatState& state) {
    if (!state.leavingPrivate) return;
    ui::Control& box = Box(ctx);
    box.SetCaption(state.rememberedText.mid(state.privatePrefix.size()));
    box.SetCaret(static_cast<int>(box.caption().size()));
    EndPrivateMode(state);
}

void ForgetTyping(table::Context& ctx, ChatState& state) {
    ClearBox(ctx);
    EndPrivateMode(state);
}

void SendButton(table::Context& ctx, ChatState& state) {
    SendLine(ctx, state, Box(ctx).caption());
}

void Tou_Click(table::Context& ctx, ChatState& state, int position) {
    // Position 0 is the local player and cannot be addressed.
    if (!ctx.table.loginAccepted || position <= 0 || position >= table::kPositions) return;
    const QString& name = ctx.table.players[static_cast<std::size_t>(position)].name;
    if (name.isEmpty()) return;
    ui::Control& box = Box(ctx);
    QString text = box.caption();
    if (!text.isEmpty() && !state.privatePrefix.isEmpty()) {
        const qsizetype at = text.indexOf(state.privatePrefix);
        // Only the first copy of the old prefix is cut, so what was typed after it is kept under
        // the new prefix.
        if (at >= 0) text.remove(at, state.privatePrefix.size());
    }
    // A new addressee starts afresh: a removal pending from the old prefix no longer applies.
    state.rememberedText.clear();
    state.leavingPrivate = false;
    state.privatePrefix = QStringLiteral("你对") + name + QStringLiteral("说 ：");
    state.privateTarget = ctx.table.seats[static_cast<std::size_t>(position)].seat;
    box.SetCaption(state.privatePrefix + text);
    box.SetCaret(static_cast<int>(box.caption().size()));
    ctx.main().RequestFocus(QStringLiteral("Chat"));
}

void SendPhrase(table::Context& ctx, ChatState& state, int line) {
    ui::Window& replies = Replies(ctx, state);
    const QString phrase = SelectedLine(replies.At("List1"), line);
    SendLine(ctx, state, AsTyped(state, phrase));
    replies.SetVisible(false);
}

void SendVoicePhrase(table::Context& ctx, ChatState& state, services::Sound& sound, int line) {
    ui::Window& replies = Replies(ctx, state);
    if (line < 0 || line >= static_cast<int>(std::size(kVoicePhrases))) return;
    const VoicePhrase& phrase = kVoicePhrases[line];
    // A d below 4 attaches a voice: 3 sends kLuckNumber, and the others send d times 1 +
    // random.Below(3), so d = 2 with Below giving 1 sends 4. Other phrases go without a voice.
    const int d = phrase.number;
    codec::ChatVoice voice{false, kVoiceLetter, 0};
    if (d < kSharedPhrases) {
        voice.attached = true;
        voice.number = d == kWholeTablePhrase
                           ? kLuckNumber
                           : static_cast<std::uint8_t>(d * (1 + ctx.platform.random.Below(3)));
    }
    SendLine(ctx, state, AsTyped(state, QString::fromUtf8(phrase.text)), voice);
    replies.SetVisible(false);
    // The speaker hears phrase d itself, not the number that was sent.
    const QString own = VoiceFileName(ctx.table.players[0], kVoiceLetter, d);
    if (!own.isEmpty()) sound.PlayVoice(own);
}

QString VoiceFileName(const table::PlayerInfo& player, std::uint8_t letter, int number) {
    if (!PlainPart(player.voiceSet) || !PlainPart(player.voiceNumber)) return {};
    if (letter < 'a' || letter > 'z') return {};
    // With voice set m, voice number 2, sex 1, kind 0, letter a and number 3, the name is
    // vm210a3.wav.
    return QLatin1Char('v') + player.voiceSet + player.voiceNumber + QString::number(player.sex) +
           QString::number(player.voiceKind) + QLatin1Char(static_cast<char>(letter)) +
           QString::number(number) + QStringLiteral(".wav");
}

}  // namespace kestra::chat
