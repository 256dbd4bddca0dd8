/*
 * Thin wrappers that hand the launch fields' account and credential, or a kept login frame and its
 * token, to the codec.
 */
#include "launch/LoginPacket.h"

#include "codec/Outgoing.h"

namespace kestra::launch {

net::Packet BuildLoginPacket(const LaunchFields& fields) {
    return codec::Login(fields.account, fields.credential);
}

net::Packet ReconnectLoginPacket(net::Packet login, std::array<std::uint8_t, 2> token) {
    return codec::ReconnectLogin(login, token);
}

}  // namespace kestra::launch
