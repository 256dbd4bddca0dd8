/*
 * Builds the SOCKS5 client's outgoing messages (greeting, user name and password, connect request)
 * as byte arrays, and judges the proxy's replies from whatever bytes have arrived so far. The
 * helpers encode single bytes, short texts and host addresses, and measure a granted tunnel's
 * variable-length reply. No state is kept between calls: the caller passes the state of the
 * message sent last with every batch of reply bytes, and an Incomplete verdict means more bytes
 * are needed.
 */
#include "net/ProxyHandshake.h"

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <array>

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

// Keeps only the low byte of value, so wider numbers must be split by the caller, as the port is.
void Append(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xFF));
}

// A text as single-byte codes, prefixed by its length in one byte.
void AppendShortText(QByteArray& bytes, const QString& text) {
    // The cut keeps the length inside its single byte: a 300-character password sends its first
    // 255 characters.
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
        // Checking digits before toInt refuses signs and spaces, which toInt would otherwise
        // parse.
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
    // Any character beyond ASCII sends the whole name through QUrl::toAce; an empty result is
    // refused by ProxyConnectRequest.
    for (QChar c : host)
        if (c.unicode() > 0x7F) return QUrl::toAce(host);
    return host.toLatin1();
}

// The length of a granted tunnel's whole reply, or nothing while it cannot be told yet; -1 for
// an address type that does not exist.
std::optional<int> TunnelReplyLength(const std::uint8_t* reply, int size) {
    if (size < kReplyHead) return std::nullopt;
    // The fourth byte is the bound address's type, which fixes how long the rest of the reply is.
    switch (reply[3]) {
        case kAddressIpv4:
            return kReplyHead + 4 + kPortBytes;
        case kAddressIpv6:
            return kReplyHead + 16 + kPortBytes;
        case kAddressName:
            if (size < kReplyHead + 1) return std::nullopt;
            // A name carries its length in the fifth byte: a length of 9 gives 4 + 1 + 9 + 2 = 16
            // bytes.
            return kReplyHead + 1 + reply[4] + kPortBytes;
        default:
            return -1;
    }
}

}  // namespace

QByteArray ProxyGreeting() {
    QByteArray greeting;
    // The second byte is the count of methods offered.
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
    // High byte first: port 8080 is sent as 31, 144.
    Append(request, port / 256);
    Append(request, port % 256);
    return request;
}

ProxyVerdict JudgeProxyReply(ProxyState state, const std::uint8_t* reply, int size) {
    // Fewer than two bytes decide nothing, so the default Incomplete verdict is returned.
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
            // Version and status are checked first, so a refusal is reported as soon as two bytes
            // are in, without waiting for the address.
            if (reply[0] != kSocksVersion || reply[1] != kSucceeded) return {ProxyVerdict::Refused};
            const auto length = TunnelReplyLength(reply, size);
            // The address type byte, or a name's length byte, has not arrived yet.
            if (!length) return {};
            if (*length < 0) return {ProxyVerdict::Refused};
            return {size >= *length ? ProxyVerdict::Accepted : ProxyVerdict::Incomplete};
        }
        default:
            return {};  // no message is waiting for its reply
    }
}

}  // namespace kestra::net
