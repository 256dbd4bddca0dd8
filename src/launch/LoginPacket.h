#pragma once

#include "launch/LaunchFields.h"
#include "net/Packet.h"

namespace kestra::launch {

// The login frame: command 18, the account from byte 16 and the credential from byte 32, one
// byte per character. It is kept for the whole run so that a reconnection can send it again.
net::Packet BuildLoginPacket(const LaunchFields& fields);

// The reconnect login: the same frame as command 28, carrying the remembered token.
net::Packet ReconnectLoginPacket(net::Packet login, std::array<std::uint8_t, 2> token);

}  // namespace kestra::launch
