/*
 * Queues outgoing frames. The pending chat line is encoded into a chat frame before that frame is
 * queued, and other frames pass to net::SendPacket unchanged.
 */
#include "codec/SendChat.h"

#include <algorithm>

#include "net/SendPacket.h"
#include "text/Gbk.h"

namespace kestra::codec {

namespace {

void EncodeChat(net::Packet& packet, const QString& chatText) {
    std::u32string chars = text::CodePoints(chatText);
    // The cut counts characters, not bytes: a line of 150 characters keeps its first 100, whatever
    // their encoded width.
    if (chars.size() > static_cast<std::size_t>(kChatMaxChars)) chars.resize(kChatMaxChars);
    std::size_t at = net::frames::ClientField("chat", "text").offset;
    for (char32_t c : chars) {
        const QByteArray bytes = text::EncodeGbkChar(c);
        for (char b : bytes) packet.bytes[at++] = static_cast<std::uint8_t>(b);
    }
    // Zeroing the rest of the frame leaves nothing after the line's last byte.
    std::fill(packet.bytes.begin() + static_cast<std::ptrdiff_t>(at), packet.bytes.end(), 0);
}

}  // namespace

bool SendPacket(net::Transport& transport, net::Packet& packet, QString& chatText) {
    if (packet.code() == net::cmd::kChat) {
        if (chatText.isEmpty()) return false;
        EncodeChat(packet, chatText);
        // Clearing the caller's text makes each line go out only once.
        chatText.clear();
        return net::QueueFrame(transport, packet);
    }
    return net::SendPacket(transport, packet);
}

}  // namespace kestra::codec
