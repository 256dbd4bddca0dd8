#include "chat/ChatReceive.h"

#include "chat/ChatSend.h"
#include "chat/ChatText.h"
#include "chat/ChatWindows.h"
#include "table/PumpJobs.h"
#include "table/Seats.h"
#include "table/SystemLines.h"

namespace kestra::chat {

namespace {

constexpr int kBlinkSteps = 8;
const QString kYou = QStringLiteral("你");

// Names the local player "你" in a line; a player without a name yet leaves the line alone.
void NameYou(const table::TableState& table, QString& line) {
    const QString& own = table.players[0].name;
    if (!own.isEmpty()) line.replace(own, kYou);
}

// A public line carries its speaker's name in the text, written by the sender's client. The
// frame's sender seat is set by the server: a line that does not begin with that player's own
// name is shown with the real name in front, so that nobody can speak under another's name.
QString SignedPublicLine(const QString& name, const QString& text) {
    const QString says = QString::fromUtf8(kSays);
    if (text.startsWith(name + says.trimmed())) return text;
    return name + says + text;
}

QString PlayerLine(const table::TableState& table, int sender, const codec::ChatMessage& message) {
    const QString& name = table.players[static_cast<std::size_t>(sender)].name;
    QString line;
    if (message.targetSeat != 0) {
        const int addressee = table::SeatToPosition(message.targetSeat, table.MySeat());
        line = name + QStringLiteral("对") +
               table.players[static_cast<std::size_t>(addressee)].name + QString::fromUtf8(kSays) +
               message.text;
        if (sender == 0 || addressee == 0) NameYou(table, line);
    } else {
        line = SignedPublicLine(name, message.text);
        if (sender == 0) NameYou(table, line);
    }
    return line;
}

}  // namespace

void AddToTicker(ui::Window& main, const QString& line) {
    ui::Control& upper = table::Sysmsg(main, 0);
    ui::Control& lower = table::Sysmsg(main, 1);
    if (!lower.lines().isEmpty()) {
        table::ShowOnlyLine(upper, lower.lines().constFirst());
        table::ShowOnlyLine(lower, line);
    } else if (!upper.lines().isEmpty()) {
        table::ShowOnlyLine(lower, line);
    } else {
        upper.AddLine(line);
    }
}

void ReceiveChat(table::Context& ctx, services::Sound& sound, const QStringList& operatorWords,
                 const codec::ChatMessage& message) {
    table::TableState& table = ctx.table;
    QString line = message.text;
    int sender = -1;  // a server line has no sender at the table
    if (message.senderSeat != 0) {
        sender = table::SeatToPosition(message.senderSeat, table.MySeat());
        if (message.voice && sender != 0) {
            const QString file = VoiceFileName(table.players[static_cast<std::size_t>(sender)],
                                               message.voiceLetter, message.voiceNumber);
            if (!file.isEmpty()) sound.PlayVoice(file);
        }
        line = FiltChat(PlayerLine(table, sender, message), operatorWords);
    }
    AddToHistory(ctx, line);
    AddToTicker(ctx.main(), line.left(kTickerChars));
    if (sender > 0) {
        table.chatBlinkCount = kBlinkSteps;
        ctx.transport.jobs.Start(table::kChatBlinkSlot);
    }
}

}  // namespace kestra::chat
