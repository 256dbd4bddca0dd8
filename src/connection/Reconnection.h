#pragma once
// Getting back into the table after the connection dropped during a hand. The hidden window
// frmReconnect hosts two timers: TimerReconnect counts down before the first attempt, then
// TimerCount makes one attempt every 3 seconds (the reconnect login, command 28, carrying the
// token of the last frame processed) until the socket is up again, the hand is over, or 21
// attempts have failed and the player is sent back to the lobby. A connection that closes
// before the answer to its reconnect login arrives counts as a failed attempt.

#include <memory>

#include "connection/Connection.h"
#include "connection/Proxy.h"
#include "net/Packet.h"
#include "session/TableExit.h"
#include "table/Context.h"

namespace kestra::connection {

inline constexpr int kReconnectStartTickMs = 1;
inline constexpr int kReconnectAttemptMs = 3000;
inline constexpr int kReconnectLoginWatchMs = 10;
// Attempts are made while the count has not passed this; the next tick gives up.
inline constexpr int kReconnectAttemptLimit = 20;

inline constexpr const char* kReconnectingLine = "正在重新连接服务器...";
inline constexpr const char* kNetworkLostNotice = "网络已断开,请退出大厅重新登陆游戏";
inline constexpr const char* kReconnectCountdownSuffix = " 秒后自动重连";

class Reconnector {
public:
    Reconnector(table::Context& ctx, Connection& connection, session::TableExit& exit,
                Proxy& proxy);
    Reconnector(const Reconnector&) = delete;
    Reconnector& operator=(const Reconnector&) = delete;

    // The connection check found the socket lost during a hand with the login accepted: loads
    // frmReconnect (hidden) and starts its countdown.
    void Start();
    // The connection check found the socket closed during a hand without an accepted login.
    // When it was a reconnection's connection waiting for its answer, that attempt failed: the
    // login is no longer pending and the attempts go on, with the count they had reached.
    void ConnectionClosedBeforeAnswer();

private:
    // TimerReconnect: counts the start down, then hands over to TimerCount.
    void CountdownTick();
    // TimerCount: one step of the attempt loop.
    void AttemptTick();
    // Every few milliseconds while an attempt connects: the reconnect login is the first frame
    // on the new connection, written as soon as it is up, whatever the table is showing (a
    // show-down can hold the pump for seconds).
    void LoginWatchTick();
    // One attempt: the login frame becomes the reconnect login and the connection starts again.
    void Reconnect(net::Packet& login);
    void GiveUp();
    void ShowCountdown();
    ui::Window& Window();

    table::Context& ctx_;
    Connection& connection_;
    session::TableExit& exit_;
    Proxy& proxy_;
    std::unique_ptr<platform::Timer> countdownTimer_;  // TimerReconnect
    std::unique_ptr<platform::Timer> attemptTimer_;    // TimerCount
    std::unique_ptr<platform::Timer> loginWatch_;
    // The attempts stopped on a connection that is up; its answer has not been seen yet.
    bool awaitingAnswer_ = false;
};

}  // namespace kestra::connection
