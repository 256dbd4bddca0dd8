#pragma once
// The table's side of the connection: it starts connections (direct or through the proxy),
// writes the login once the socket is up, watches the socket and the server's silence, sends
// the keep-alive, and takes what the transport reports (frames, proxy bytes, an overflow).

#include <functional>
#include <limits>

#include "connection/Connection.h"
#include "connection/Proxy.h"
#include "connection/Reconnection.h"
#include "net/FrameGate.h"
#include "net/Pump.h"
#include "session/TableExit.h"
#include "table/Context.h"

namespace kestra::connection {

inline constexpr int kKeepAliveMs = 5000;
inline constexpr int kSilenceLimit = 5000;

inline constexpr const char* kLostConnectionLine = "已经与服务器断开连接，请重新入座！";
inline constexpr const char* kConnectTimeoutLine = "无法连接到服务器，请重新入座！";

class Link final : public net::PumpListener {
public:
    using Dispatch = std::function<void(const net::Packet&)>;

    Link(table::Context& ctx, Connection& connection, session::TableExit& exit, Proxy& proxy,
         Reconnector& reconnector, Dispatch dispatch)
        : ctx_(ctx),
          connection_(connection),
          exit_(exit),
          proxy_(proxy),
          reconnector_(reconnector),
          dispatch_(std::move(dispatch)) {}

    // Starts the connection the launch line asked for: direct (the login job writes the login
    // once the socket is up), through the proxy, or none for an unknown proxy type.
    void StartConnection();

    // Pump jobs.
    void LoginJob();
    void ConnectionCheckJob();
    // The keep-alive timer's tick.
    void KeepAliveTick();

    // net::PumpListener
    bool ReceiveTurn() override;
    int QuietReceiveTurns() const override;
    void SkipReceiveTurns(int turns) override;
    void FrameReady(const net::Packet& frame) override;
    void ProxyBytes(const QByteArray& bytes) override;
    void RingOverflow() override;

private:
    table::Context& ctx_;
    Connection& connection_;
    session::TableExit& exit_;
    Proxy& proxy_;
    Reconnector& reconnector_;
    net::FrameGate gate_;
    Dispatch dispatch_;
};

}  // namespace kestra::connection
