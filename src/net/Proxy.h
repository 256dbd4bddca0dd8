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

#include "client/Context.h"

namespace kestra::net {

inline constexpr const char* kProxyRequestFailedText = "请求代理失败！";
inline constexpr const char* kProxyLoginFailedText = "代理服务器用户验证失败！";
inline constexpr const char* kProxyTunnelFailedText = "通过代理连接主站失败！";
inline constexpr const char* kProxyConnectedLine = "连接代理服务器成功！";

inline constexpr int kProxyBufferSize = 1024;
// A reconnection attempt waits at most this long for the proxy to accept the connection, less
// than the 3 s between attempts; a first connection waits as long as a direct one.
inline constexpr std::int64_t kProxyRetryWaitMs = 2500;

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

class Proxy {
public:
    explicit Proxy(client::Context& ctx) : ctx_(ctx) {}

    // Starts the handshake on the game socket: connects to the proxy, waits for it (letting
    // other events run) and sends the greeting.
    void Connect();
    // Bytes received while the connection is not yet direct: stored, then judged.
    void Receive(const QByteArray& bytes);

    ProxyState state() const { return state_; }

private:
    bool WaitForProxy(unsigned attempt);
    bool Superseded(unsigned attempt) const;
    void ConnectTimedOut();
    void Send();
    void Reply();
    void BufferReset();
    void Write(const QByteArray& message);
    void Fail(const char* text);
    void OpenTunnel();

    client::Context& ctx_;
    std::array<std::uint8_t, kProxyBufferSize> buffer_{};
    int writeIndex_ = 0;
    int readIndex_ = 0;
    ProxyState state_ = ProxyState::Idle;
    // Counts Connect calls, so that a wait overtaken by a newer connection gives way to it.
    unsigned attempt_ = 0;
};

// Gives the client's proxy seams a handshake of their own (start, and received bytes).
void InstallProxy(client::Context& ctx);

}  // namespace kestra::net
