#include "launch/LoginPacket.h"

namespace kestra::launch {

namespace {

void PutAscii(net::Packet& p, std::size_t offset, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        p[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(text[i].unicode());
}

}  // namespace

net::Packet BuildLoginPacket(const LaunchFields& fields) {
    net::Packet p = net::Packet::Command(net::cmd::kLogin);
    PutAscii(p, 16, fields.account.left(kMaxAccountChars));
    PutAscii(p, 32, fields.credential.left(kMaxCredentialChars));
    return p;
}

net::Packet ReconnectLoginPacket(net::Packet login, std::array<std::uint8_t, 2> token) {
    login[3] = net::cmd::kReconnectLogin;
    login[net::kTokenOffset] = token[0];
    login[net::kTokenOffset + 1] = token[1];
    return login;
}

}  // namespace kestra::launch
