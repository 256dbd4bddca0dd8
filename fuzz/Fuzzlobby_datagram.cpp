// Datagrams from the lobby, mixed with server frames, delivered to a client that has just
// written its login (the same reset client as the dispatcher target). Checked beyond "no
// crash": a datagram is a message exactly when it has 12 bytes, and a message encodes back to
// its datagram; a datagram that does not fit the receive buffer is dropped as truncated.
//
// Input: records, each one byte of kind then its bytes. An even kind is a datagram: one byte
// of length, then that many bytes. An odd kind is a server frame: the next 272 bytes (the last
// frame padded with zeros).
#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "TableHarness.h"
#include "platform/qt/UnixLobbyLink.h"

using namespace kestra;

namespace {

// The link's receive buffer: a longer datagram arrives truncated and is dropped.
constexpr std::size_t kReceiveBuffer = 64;

void Check(bool ok, const char* what) {
    fuzz::Check(ok, "lobby_datagram", what);
}

void Deliver(fuzz::TableHarness& harness, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size && !harness.Ended()) {
        const std::uint8_t kind = data[at++];
        if (kind % 2 == 1) {
            const std::size_t n = std::min(net::kFrameSize, size - at);
            harness.DeliverFrame(data + at, n);
            at += n;
            continue;
        }
        if (at == size) break;
        const std::size_t wanted = data[at++];
        const std::size_t length = std::min(wanted, size - at);
        const QByteArray datagram(reinterpret_cast<const char*>(data + at),
                                  static_cast<qsizetype>(length));
        at += length;
        if (length > kReceiveBuffer) continue;
        const auto message = platform::qt::DecodeLinkMessage(datagram);
        Check(message.has_value() == (length == 12), "a datagram's size decided wrongly");
        if (!message) continue;
        Check(platform::qt::EncodeLinkMessage(*message) == datagram,
              "a message did not encode back to its datagram");
        harness.DeliverLobbyMessage(*message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TableHarness harness(
        QStringLiteral("alice$pw$127.0.0.1$9000$t$0$$0$$$1$Lobby$kst$"));
    harness.RunInput(data, size, [&] { Deliver(harness, data, size); });
    return 0;
}
