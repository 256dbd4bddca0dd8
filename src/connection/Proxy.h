#pragma once
// The SOCKS5 proxy handshake. The game connection's socket first reaches the proxy, offers
// "no authentication" and "user name and password", logs in when the proxy asks for it and
// asks for a tunnel to the game server. Meanwhile received bytes go to the proxy's own small
// buffer instead of the receive ring; once the tunnel is open the connection is direct, the
// login frame is written and the pump starts.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "connection/Connection.h"
#include "net/ProxyHandshake.h"
#include "table/Context.h"

namespace kestra::connection {

inline constexpr const char* kProxyRequestFailedText = "请求代理失败！";
inline constexpr const char* kProxyLoginFailedText = "代理服务器用户验证失败！";
inline constexpr const char* kProxyTunnelFailedText = "通过代理连接主站失败！";
inline constexpr const char* kProxyConnectedLine = "连接代理服务器成功！";

inline constexpr int kProxyBufferSize = 1024;
// A reconnection attempt waits at most this long for the proxy to accept the connection, less
// than the 3 s between attempts; a first connection waits as long as a direct one.
inline constexpr std::int64_t kProxyRetryWaitMs = 2500;

class Proxy {
public:
    Proxy(table::Context& ctx, Connection& connection) : ctx_(ctx), connection_(connection) {}

    // What started a connection: the lobby or start-up (waits as long as a direct connection,
    // and says so when the proxy never answers), or a reconnection attempt (waits less than the
    // time between attempts, and gives way quietly to the next attempt).
    enum class Start { First, Reconnection };

    // Starts the handshake on the game socket: connects to the proxy, waits for it (letting
    // other events run) and sends the greeting.
    void Connect(Start start);
    // Bytes received while the connection is not yet direct: stored, then judged.
    void Receive(const QByteArray& bytes);

    net::ProxyState state() const { return state_; }

private:
    bool WaitForProxy(unsigned attempt, Start start);
    bool Superseded(unsigned attempt) const;
    void ConnectTimedOut(Start start);
    void Send();
    void Reply();
    void BufferReset();
    void Write(const QByteArray& message);
    void Fail(const char* text);
    void OpenTunnel();

    table::Context& ctx_;
    Connection& connection_;
    std::array<std::uint8_t, kProxyBufferSize> buffer_{};
    int writeIndex_ = 0;
    int readIndex_ = 0;
    net::ProxyState state_ = net::ProxyState::Idle;
    // Counts Connect calls, so that a wait overtaken by a newer connection gives way to it.
    unsigned attempt_ = 0;
};

}  // namespace kestra::connection
