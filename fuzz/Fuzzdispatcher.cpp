// Sequences of server frames, in any state the client can be in after logging in: the input
// is cut into 272-byte frames (the last one padded), each delivered and pumped.
#include <cstddef>
#include <cstdint>

#include "client/Client.h"
#include "fakes/FakePlatform.h"

using namespace kestra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fakes::FakePlatform fake;
    fake.lobby.windows = {QStringLiteral("Lobby")};
    platform::Platform bundle = fake.bundle();
    services::NullSound sound;
    client::Client client(bundle, sound);
    platform::Guard(
        [&] { client.Load(QStringLiteral("alice$pw$127.0.0.1$9000$t$0$$0$$$1$Lobby$kst$")); });
    fake.loop.Advance(250);
    for (std::size_t at = 0; at < size && !fake.app.Ended(); at += net::kFrameSize) {
        net::Packet frame;
        const std::size_t n = std::min(net::kFrameSize, size - at);
        std::copy_n(data + at, n, frame.bytes.begin());
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(120);
    }
    return 0;
}
