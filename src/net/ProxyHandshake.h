#pragma once
// The SOCKS5 handshake's bytes: the messages the client sends to the proxy, and the judgement of
// the proxy's replies. Pure functions; the handshake's session lives with the connection.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace kestra::net {

// The handshake's steps; each message is due, then sent and waiting for its reply.
enum class ProxyState : std::uint8_t {
    Idle = 0,
    GreetingDue = 1,
    GreetingSent = 2,
    AuthDue = 3,
    AuthSent = 4,
    ConnectDue = 5,
    ConnectSent = 6,
};

// What the bytes at the start of the proxy's buffer say about the message sent last.
struct ProxyVerdict {
    enum Kind { Incomplete, Refused, Accepted } kind = Incomplete;
    bool wantsAuth = false;  // the greeting's answer chose user name and password
};

// 5, 2, 0, 2: version 5 offering "no authentication" and "user name and password".
QByteArray ProxyGreeting();
// 1, the user name's length and bytes, the password's length and bytes; each character as its
// single-byte code (one beyond 255 as "?"), each text cut to 255 characters.
QByteArray ProxyAuthentication(const QString& user, const QString& password);
// 5, 1, 0, then a dotted IPv4 host as type 1 and its four numbers, or any other host as a name
// (type 3, its length and bytes), then the port, high byte first. Nothing when the host
// cannot be carried (empty, or a name longer than 255 bytes).
std::optional<QByteArray> ProxyConnectRequest(const QString& host, int port);
// Judges the reply to the message sent in `state` from the bytes received so far. The greeting
// and the authentication are judged on their two bytes; a granted tunnel only once its whole
// reply (with the bound address) is in, so that none of it can reach the game's stream.
ProxyVerdict JudgeProxyReply(ProxyState state, const std::uint8_t* reply, int size);

}  // namespace kestra::net
