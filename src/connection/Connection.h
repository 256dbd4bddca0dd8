#pragma once
// Where the client connects and what it logs in with.

#include <QString>
#include <cstdint>

#include "net/Packet.h"

namespace kestra::connection {

// The server and proxy fields of the launch line (the credential is never kept here: it lives
// only inside the login frame).
struct Endpoint {
    QString host;
    int port = 0;
    int proxyType = 0;  // 0 direct, 5 SOCKS5, anything else connects nowhere
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
};

// A first connection that is not accepted within this time gives up.
inline constexpr std::int64_t kConnectWaitMs = 30000;

inline constexpr int kDirect = 0;
inline constexpr int kSocks5 = 5;

struct Connection {
    Endpoint fields;
    net::Packet login;  // the login frame, kept for reconnections
    bool loginIsReconnect = false;
    // A first connection gives up after this long; a reconnection has its own attempts.
    bool waitBounded = false;
    std::int64_t waitDeadlineMs = 0;
};

}  // namespace kestra::connection
