#pragma once
// The 50 ms pump (TimerBong), the keep-alive timer and the socket's events. Each tick runs its
// jobs in a fixed order: send one frame, cut and dispatch one received frame, write the
// login once connected, blink the chat button, the banker's decision check, the turn and
// continue countdowns, and the connection check.

#include <functional>

#include "client/Context.h"

namespace kestra::net {

inline constexpr int kKeepAliveMs = 5000;
inline constexpr int kSilenceLimit = 5000;
// A first connection that is not accepted within this time gives up.
inline constexpr std::int64_t kConnectWaitMs = 30000;

inline constexpr const char* kLostConnectionLine = "已经与服务器断开连接，请重新入座！";
inline constexpr const char* kConnectTimeoutLine = "无法连接到服务器，请重新入座！";

class Pump {
public:
    using Dispatch = std::function<void(const Packet&)>;

    Pump(client::Context& ctx, Dispatch dispatch) : ctx_(ctx), dispatch_(std::move(dispatch)) {}

    void Tick();
    void KeepAliveTick();
    void DataArrival(int byteCount);
    void PeerClosed();

private:
    void CountSlots();
    void SendJob();
    void ReceiveJob();
    bool Watchdog();
    void LoginJob();
    void ChatBlinkJob();
    void ConnectionCheckJob();
    // Sets a counter that reached its period back to 0.
    void Wrap(int slot, int period);
    bool Due(int slot, int period) const;

    client::Context& ctx_;
    Dispatch dispatch_;
    Packet frame_;
};

}  // namespace kestra::net
