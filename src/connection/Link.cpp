#include "connection/Link.h"

#include <algorithm>

#include "codec/Outgoing.h"
#include "connection/LoginWrite.h"
#include "net/SendPacket.h"
#include "table/PumpJobs.h"

namespace kestra::connection {

void Link::StartConnection() {
    const Endpoint& f = connection_.fields;
    ctx_.transport.direct = true;
    if (f.proxyType == kDirect) {
        ctx_.platform.socket.ConnectToHost(f.host, static_cast<std::uint16_t>(f.port));
        connection_.waitBounded = true;
        connection_.waitDeadlineMs = ctx_.platform.clock.NowMs() + kConnectWaitMs;
        ctx_.pump.Start();
        ctx_.transport.jobs.Start(table::kLoginSlot);
    } else if (f.proxyType == kSocks5) {
        ctx_.transport.jobs.Stop(table::kLoginSlot);
        proxy_.Connect(Proxy::Start::First);
    }
}

// Counts receive runs without a frame during a hand; after about 500 s the table is given
// up. False when the table was reset.
bool Link::ReceiveTurn() {
    net::Transport& t = ctx_.transport;
    if (!ctx_.table.inGame) return true;
    if (++t.silenceCount < kSilenceLimit) return true;
    t.silenceCount = 0;
    if (!ctx_.lobby.Exists()) ctx_.platform.app.Fail();
    exit_.ReturnToLobby(QString::fromUtf8(kLostConnectionLine));
    return false;
}

// Outside a hand a turn without a frame changes nothing; during one, every turn before the
// one that reaches the limit only counts.
int Link::QuietReceiveTurns() const {
    if (!ctx_.table.inGame) return net::Pump::kForever;
    return std::max(0, kSilenceLimit - ctx_.transport.silenceCount - 1);
}

void Link::SkipReceiveTurns(int turns) {
    if (ctx_.table.inGame) ctx_.transport.silenceCount += turns;
}

void Link::FrameReady(const net::Packet& frame) {
    // A frame outside the table's ranges is dropped whole, before anything of it is taken.
    if (!gate_.Pass(frame)) return;
    dispatch_(frame);
    if (ctx_.table.inGame) ctx_.transport.silenceCount = 0;
}

void Link::ProxyBytes(const QByteArray& bytes) {
    proxy_.Receive(bytes);
}

void Link::RingOverflow() {
    ctx_.lobby.Restore();
    ctx_.platform.app.Fail();
}

void Link::LoginJob() {
    platform::TcpSocket& socket = ctx_.platform.socket;
    ctx_.lobby.Notify(table::lobbymsg::kConnecting);
    // Read afresh: a new connection started meanwhile (the lobby's message 22) has its own.
    const auto deadline = [&] {
        return connection_.waitBounded ? connection_.waitDeadlineMs
                                       : std::numeric_limits<std::int64_t>::max();
    };
    // The window stays alive meanwhile; a reset from the lobby ends the wait.
    const auto done = [&] {
        return socket.IsConnected() || !ctx_.transport.jobs.Enabled(table::kLoginSlot);
    };
    while (!ctx_.platform.loop.ProcessEventsUntil(done, deadline()) &&
           ctx_.platform.clock.NowMs() < deadline()) {
    }
    if (!ctx_.transport.jobs.Enabled(table::kLoginSlot)) return;
    if (!socket.IsConnected()) {
        exit_.ReturnToLobby(QString::fromUtf8(kConnectTimeoutLine));
        return;
    }
    WriteLoginNow(ctx_, connection_);
}

void Link::ConnectionCheckJob() {
    if (!ctx_.platform.socket.IsConnected()) {
        if (!ctx_.lobby.Exists()) ctx_.platform.app.Fail();
        if (!ctx_.table.inGame) {
            exit_.ReturnToLobby();
        } else if (ctx_.table.loginAccepted) {
            ctx_.table.loginAccepted = false;
            ctx_.transport.jobs.Stop(table::kConnectionCheckSlot);
            ctx_.keepAlive.SetEnabled(true);
            reconnector_.Start();
        } else {
            // A reconnection's connection lost before its answer is one more failed attempt;
            // any other hand without an accepted login is left to the receive watchdog.
            reconnector_.ConnectionClosedBeforeAnswer();
        }
    }
    ctx_.transport.jobs.SetCounter(table::kConnectionCheckSlot, 0);
}

void Link::KeepAliveTick() {
    net::SendPacket(ctx_.transport, codec::KeepAlive(ctx_.table.MySeat()));
}

}  // namespace kestra::connection
