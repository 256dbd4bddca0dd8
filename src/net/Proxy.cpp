#include "net/Proxy.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "launch/TableExit.h"
#include "net/FrameIo.h"
#include "net/Pump.h"

namespace kestra::net {

namespace {

constexpr std::uint8_t kSocksVersion = 5;
constexpr std::uint8_t kAuthVersion = 1;
constexpr std::uint8_t kMethodNone = 0;
constexpr std::uint8_t kMethodUserPassword = 2;
constexpr std::uint8_t kCommandConnect = 1;
constexpr std::uint8_t kAddressIpv4 = 1;
constexpr std::uint8_t kAddressName = 3;
constexpr std::uint8_t kAddressIpv6 = 4;
constexpr std::uint8_t kSucceeded = 0;
constexpr int kMaxByteLength = 255;
// A granted tunnel's reply: version, reply, reserved, address type, the address, the port.
constexpr int kReplyHead = 4;
constexpr int kPortBytes = 2;

void Append(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xFF));
}

// A text as single-byte codes, prefixed by its length in one byte.
void AppendShortText(QByteArray& bytes, const QString& text) {
    const qsizetype length = std::min<qsizetype>(text.size(), kMaxByteLength);
    Append(bytes, static_cast<int>(length));
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t code = text[i].unicode();
        Append(bytes, code <= 0xFF ? code : '?');
    }
}

std::optional<std::array<std::uint8_t, 4>> DottedIpv4(const QString& host) {
    const QStringList parts = host.split('.');
    if (parts.size() != 4) return std::nullopt;
    std::array<std::uint8_t, 4> address{};
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (QChar c : part)
            if (c < '0' || c > '9') return std::nullopt;
        const int value = part.toInt();
        if (value > 255) return std::nullopt;
        address[i] = static_cast<std::uint8_t>(value);
    }
    return address;
}

QByteArray HostNameBytes(const QString& host) {
    for (QChar c : host)
        if (c.unicode() > 0x7F) return QUrl::toAce(host);
    return host.toLatin1();
}

// The length of a granted tunnel's whole reply, or nothing while it cannot be told yet; -1 for
// an address type that does not exist.
std::optional<int> TunnelReplyLength(const std::uint8_t* reply, int size) {
    if (size < kReplyHead) return std::nullopt;
    switch (reply[3]) {
        case kAddressIpv4:
            return kReplyHead + 4 + kPortBytes;
        case kAddressIpv6:
            return kReplyHead + 16 + kPortBytes;
        case kAddressName:
            if (size < kReplyHead + 1) return std::nullopt;
            return kReplyHead + 1 + reply[4] + kPortBytes;
        default:
            return -1;
    }
}

QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

bool IsReconnection(const client::Connection& connection) {
    return connection.loginIsReconnect || connection.login.code() == cmd::kReconnectLogin;
}

}  // namespace

QByteArray ProxyGreeting() {
    QByteArray greeting;
    for (int b : {kSocksVersion, std::uint8_t{2}, kMethodNone, kMethodUserPassword})
        Append(greeting, b);
    return greeting;
}

QByteArray ProxyAuthentication(const QString& user, const QString& password) {
    QByteArray auth;
    // Reserved in full at once, so that no outgrown copy of the password is left in freed memory.
    auth.reserve(3 + 2 * kMaxByteLength);
    Append(auth, kAuthVersion);
    AppendShortText(auth, user);
    AppendShortText(auth, password);
    return auth;
}

std::optional<QByteArray> ProxyConnectRequest(const QString& host, int port) {
    QByteArray request;
    for (int b : {kSocksVersion, kCommandConnect, std::uint8_t{0}}) Append(request, b);
    if (const auto address = DottedIpv4(host)) {
        Append(request, kAddressIpv4);
        for (std::uint8_t n : *address) Append(request, n);
    } else {
        const QByteArray name = HostNameBytes(host);
        if (name.isEmpty() || name.size() > kMaxByteLength) return std::nullopt;
        Append(request, kAddressName);
        Append(request, static_cast<int>(name.size()));
        request.append(name);
    }
    Append(request, port / 256);
    Append(request, port % 256);
    return request;
}

ProxyVerdict JudgeProxyReply(ProxyState state, const std::uint8_t* reply, int size) {
    if (size < 2) return {};
    switch (state) {
        case ProxyState::GreetingSent:
            if (reply[0] == kSocksVersion &&
                (reply[1] == kMethodUserPassword || reply[1] == kMethodNone))
                return {ProxyVerdict::Accepted, reply[1] == kMethodUserPassword};
            return {ProxyVerdict::Refused};
        case ProxyState::AuthSent:
            if (reply[0] == kAuthVersion && reply[1] == kSucceeded) return {ProxyVerdict::Accepted};
            return {ProxyVerdict::Refused};
        case ProxyState::ConnectSent: {
            if (reply[0] != kSocksVersion || reply[1] != kSucceeded) return {ProxyVerdict::Refused};
            const auto length = TunnelReplyLength(reply, size);
            if (!length) return {};
            if (*length < 0) return {ProxyVerdict::Refused};
            return {size >= *length ? ProxyVerdict::Accepted : ProxyVerdict::Incomplete};
        }
        default:
            return {};  // no message is waiting for its reply
    }
}

void Proxy::Connect() {
    const launch::LaunchFields& f = ctx_.connection.fields;
    const unsigned attempt = ++attempt_;
    ctx_.table.directMode = false;
    state_ = ProxyState::Idle;
    ctx_.platform.socket.ConnectToHost(f.proxyHost, static_cast<std::uint16_t>(f.proxyPort));
    // The connection check is switched on before the wait rather than after the greeting. The
    // pump stays stopped until the tunnel is open (and during a reconnection the check leaves a
    // hand without an accepted login alone), so its one effect is that a reset of the table
    // during the wait, which stops every slot, also ends the wait.
    ctx_.transport.jobs.Start(kConnectionCheckSlot);
    const bool connected = WaitForProxy(attempt);
    if (Superseded(attempt)) return;
    if (!connected) {
        ConnectTimedOut();
        return;
    }
    ctx_.table.loginSent = true;
    state_ = ProxyState::Idle;
    BufferReset();
    state_ = ProxyState::GreetingDue;
    Send();
    ctx_.transport.jobs.Start(kConnectionCheckSlot);
}

bool Proxy::WaitForProxy(unsigned attempt) {
    platform::TcpSocket& socket = ctx_.platform.socket;
    const std::int64_t deadline =
        ctx_.platform.clock.NowMs() +
        (IsReconnection(ctx_.connection) ? kProxyRetryWaitMs : kConnectWaitMs);
    const auto done = [&] { return socket.IsConnected() || Superseded(attempt); };
    while (!ctx_.platform.loop.ProcessEventsUntil(done, deadline) &&
           ctx_.platform.clock.NowMs() < deadline) {
    }
    return socket.IsConnected();
}

// A newer connection started during the wait, or a reset stopped the connection check.
bool Proxy::Superseded(unsigned attempt) const {
    return attempt != attempt_ || !ctx_.transport.jobs.enabled[kConnectionCheckSlot];
}

// The proxy never accepted the connection. A first connection says so and waits for the
// lobby; a reconnection attempt gives way quietly to the next one.
void Proxy::ConnectTimedOut() {
    if (IsReconnection(ctx_.connection)) {
        state_ = ProxyState::Idle;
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
            ctx_.platform.app.End();
        }
    }
    Reply();
}

void Proxy::Reply() {
    const int filled = (writeIndex_ - readIndex_ + kProxyBufferSize) % kProxyBufferSize;
    const ProxyVerdict verdict = JudgeProxyReply(state_, buffer_.data() + readIndex_, filled);
    if (verdict.kind == ProxyVerdict::Incomplete) return;
    const bool accepted = verdict.kind == ProxyVerdict::Accepted;
    switch (state_) {
        case ProxyState::GreetingSent:
            if (!accepted) return Fail(kProxyRequestFailedText);
            state_ = verdict.wantsAuth ? ProxyState::AuthDue : ProxyState::ConnectDue;
            Send();
            return;
        case ProxyState::AuthSent:
            if (!accepted) return Fail(kProxyLoginFailedText);
            state_ = ProxyState::ConnectDue;
            Send();
            return;
        case ProxyState::ConnectSent:
            if (!accepted) return Fail(kProxyTunnelFailedText);
            OpenTunnel();
            return;
        default:
            return;
    }
}

// Writes the message that is due. Each reply is expected at the start of the buffer.
void Proxy::Send() {
    const launch::LaunchFields& f = ctx_.connection.fields;
    switch (state_) {
        case ProxyState::GreetingDue: {
            const QByteArray greeting = ProxyGreeting();
            BufferReset();
            state_ = ProxyState::GreetingSent;
            qCDebug(lcFrames).noquote() << "proxy out greeting:" << Hex(greeting);
            Write(greeting);
            return;
        }
        case ProxyState::AuthDue: {
            QByteArray auth = ProxyAuthentication(f.proxyUser, f.proxyPassword);
            BufferReset();
            state_ = ProxyState::AuthSent;
            qCDebug(lcFrames) << "proxy out user name and password (not shown)";
            Write(auth);
            auth.fill('\0');  // the password does not outlive the message
            return;
        }
        case ProxyState::ConnectDue: {
            const auto request = ProxyConnectRequest(f.host, f.port);
            if (!request) return Fail(kProxyTunnelFailedText);
            BufferReset();
            state_ = ProxyState::ConnectSent;
            qCDebug(lcFrames).noquote() << "proxy out connect:" << Hex(*request);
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
    state_ = ProxyState::Idle;
    ctx_.platform.dialogs.ShowMessage(QString::fromUtf8(text), QString());
    ctx_.platform.socket.Close();
}

// The tunnel is open: from here on the connection is the game server's. What is left of the
// proxy's reply stays in its buffer.
void Proxy::OpenTunnel() {
    ctx_.table.directMode = true;
    ctx_.lobby.Notify(launch::lobbymsg::kLoginWritten);
    launch::ShowOnlyLine(launch::Sysmsg(ctx_, 0), QString::fromUtf8(kProxyConnectedLine));
    WriteFrame(ctx_.platform.socket, ctx_.connection.login);
    ctx_.pump.Start();
}

void InstallProxy(client::Context& ctx) {
    auto proxy = std::make_shared<Proxy>(ctx);
    ctx.seams.proxyConnect = [proxy] { proxy->Connect(); };
    ctx.seams.proxyReply = [proxy](const QByteArray& bytes) { proxy->Receive(bytes); };
}

}  // namespace kestra::net
