#include "net/SendPacket.h"

#include <QLoggingCategory>
#include <algorithm>

#include "text/Gbk.h"

namespace kestra::net {

namespace {

Q_LOGGING_CATEGORY(lcSend, "kestra.send")

void EncodeChat(Packet& packet, const QString& chatText) {
    std::u32string chars = text::CodePoints(chatText);
    if (chars.size() > static_cast<std::size_t>(kChatMaxChars)) chars.resize(kChatMaxChars);
    std::size_t at = kTextOffset;
    for (char32_t c : chars) {
        const QByteArray bytes = text::EncodeGbkChar(c);
        for (char b : bytes) packet.bytes[at++] = static_cast<std::uint8_t>(b);
    }
    std::fill(packet.bytes.begin() + static_cast<std::ptrdiff_t>(at), packet.bytes.end(), 0);
}

}  // namespace

bool SendPacket(Transport& transport, Packet& packet, QString& chatText) {
    if (packet.code() == cmd::kChat) {
        if (chatText.isEmpty()) return false;
        EncodeChat(packet, chatText);
        chatText.clear();
    }
    if (!transport.sendRing.PushFrame(packet)) {
        qCWarning(lcSend) << "send queue full; frame" << packet.code() << "dropped";
        return false;
    }
    transport.jobs.Start(kSendSlot);
    return true;
}

bool SendPacket(Transport& transport, Packet packet) {
    QString noChat;
    return SendPacket(transport, packet, noChat);
}

void CaptureToken(Transport& transport, const Packet& frame) {
    if (frame.code() == cmd::kReconnectAnswer) return;
    transport.echoToken = {frame.bytes[kTokenOffset], frame.bytes[kTokenOffset + 1]};
}

}  // namespace kestra::net
