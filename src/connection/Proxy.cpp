#include "connection/Proxy.h"

#include "net/FrameIo.h"
#include "table/PumpJobs.h"
#include "table/SystemLines.h"

namespace kestra::connection {

namespace {

QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

}  // namespace

void Proxy::Connect(Start start) {
    const Endpoint& f = connection_.fields;
    const unsigned attempt = ++attempt_;
    ctx_.transport.direct = false;
    state_ = net::ProxyState::Idle;
    ctx_.platform.socket.ConnectToHost(f.proxyHost, static_cast<std::uint16_t>(f.proxyPort));
    // The connection check is switched on before the wait rather than after the greeting. The
    // pump stays stopped until the tunnel is open (and during a reconnection the check leaves a
    // hand without an accepted login alone), so its one effect is that a reset of the table
    // during the wait, which stops every slot, also ends the wait.
    ctx_.transport.jobs.Start(table::kConnectionCheckSlot);
    const bool connected = WaitForProxy(attempt, start);
    if (Superseded(attempt)) return;
    if (!connected) {
        ConnectTimedOut(start);
        return;
    }
    ctx_.table.loginSent = true;
    state_ = net::ProxyState::Idle;
    BufferReset();
    state_ = net::ProxyState::GreetingDue;
    Send();
    ctx_.transport.jobs.Start(table::kConnectionCheckSlot);
}

bool Proxy::WaitForProxy(unsigned attempt, Start start) {
    platform::TcpSocket& socket = ctx_.platform.socket;
    const std::int64_t deadline =
        ctx_.platform.clock.NowMs() +
        (start == Start::Reconnection ? kProxyRetryWaitMs : kConnectWaitMs);
    const auto done = [&] { return socket.IsConnected() || Superseded(attempt); };
    while (!ctx_.platform.loop.ProcessEventsUntil(done, deadline) &&
           ctx_.platform.clock.NowMs() < deadline) {
    }
    return socket.IsConnected();
}

// A newer connection started during the wait, or a reset stopped the connection check.
bool Proxy::Superseded(unsigned attempt) const {
    return attempt != attempt_ || !ctx_.transport.jobs.Enabled(table::kConnectionCheckSlot);
}

// The proxy never accepted the connection. A first connection says so and waits for the
// lobby; a reconnection attempt gives way quietly to the next one.
void Proxy::ConnectTimedOut(Start start) {
    if (start == Start::Reconnection) {
        state_ = net::ProxyState::Idle;
        ctx_.table.loginSent = false;
        ctx_.platform.socket.Close();
        return;
    }
    Fail(kProxyRequestFailedText);
}

void Proxy::Receive(const QByteArray& bytes) {
    for (char byte : bytes) {
        buffer_[writeIndex_] = static_cast<std::uint8_t>(byte);
        writeIndex_ = (writeIndex_ + 1) % kProxyBufferSize;
        if (writeIndex_ == readIndex_) {
            // A whole buffer of replies without a reset: this is no proxy we can talk to.
            ctx_.lobby.Restore();
            ctx_.platform.app.Fail();
        }
    }
    Reply();
}

void Proxy::Reply() {
    const int filled = (writeIndex_ - readIndex_ + kProxyBufferSize) % kProxyBufferSize;
    const net::ProxyVerdict verdict =
        net::JudgeProxyReply(state_, buffer_.data() + readIndex_, filled);
    if (verdict.kind == net::ProxyVerdict::Incomplete) return;
    const bool accepted = verdict.kind == net::ProxyVerdict::Accepted;
    switch (state_) {
        case net::ProxyState::GreetingSent:
            if (!accepted) return Fail(kProxyRequestFailedText);
            state_ = verdict.wantsAuth ? net::ProxyState::AuthDue : net::ProxyState::ConnectDue;
            Send();
            return;
        case net::ProxyState::AuthSent:
            if (!accepted) return Fail(kProxyLoginFailedText);
            state_ = net::ProxyState::ConnectDue;
            Send();
            return;
        case net::ProxyState::ConnectSent:
            if (!accepted) return Fail(kProxyTunnelFailedText);
            OpenTunnel();
            return;
        default:
            return;
    }
}

// Writes the message that is due. Each reply is expected at the start of the buffer.
void Proxy::Send() {
    const Endpoint& f = connection_.fields;
    switch (state_) {
        case net::ProxyState::GreetingDue: {
            const QByteArray greeting = net::ProxyGreeting();
            BufferReset();
            state_ = net::ProxyState::GreetingSent;
            qCDebug(net::lcFrames).noquote() << "proxy out greeting:" << Hex(greeting);
            Write(greeting);
            return;
        }
        case net::ProxyState::AuthDue: {
            QByteArray auth = net::ProxyAuthentication(f.proxyUser, f.proxyPassword);
            BufferReset();
            state_ = net::ProxyState::AuthSent;
            qCDebug(net::lcFrames) << "proxy out user name and password (not shown)";
            Write(auth);
            auth.fill('\0');  // the password does not outlive the message
            return;
        }
        case net::ProxyState::ConnectDue: {
            const auto request = net::ProxyConnectRequest(f.host, f.port);
            if (!request) return Fail(kProxyTunnelFailedText);
            BufferReset();
            state_ = net::ProxyState::ConnectSent;
            qCDebug(net::lcFrames).noquote() << "proxy out connect:" << Hex(*request);
            Write(*request);
            return;
        }
        default:
            return;
    }
}

void Proxy::BufferReset() {
    writeIndex_ = 0;
    readIndex_ = 0;
}

void Proxy::Write(const QByteArray& message) {
    ctx_.platform.socket.Write(message);
}

void Proxy::Fail(const char* text) {
    // Idle first: the rest of a reply arriving while the message box is up is not judged again.
    state_ = net::ProxyState::Idle;
    // The login this connection was for can no longer be answered.
    ctx_.table.loginSent = false;
    ctx_.platform.dialogs.ShowMessage(QString::fromUtf8(text), QString());
    ctx_.platform.socket.Close();
}

// The tunnel is open: from here on the connection is the game server's. What is left of the
// proxy's reply stays in its buffer.
void Proxy::OpenTunnel() {
    ctx_.transport.direct = true;
    ctx_.lobby.Notify(table::lobbymsg::kLoginWritten);
    table::ShowOnlyLine(table::Sysmsg(ctx_.main(), 0), QString::fromUtf8(kProxyConnectedLine));
    net::WriteFrame(ctx_.platform.socket, connection_.login);
    ctx_.transport.holdSends = false;
    ctx_.pump.Start();
}

}  // namespace kestra::connection
