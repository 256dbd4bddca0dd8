// Sequences of server frames, in any state the client can be in after writing its login: the
// input is cut into 272-byte frames (the last one padded), each delivered and pumped. One
// client serves the whole run and starts every input from the same saved state.
#include <cstddef>
#include <cstdint>

#include "TableHarness.h"

using namespace kestra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TableHarness harness(
        QStringLiteral("alice$pw$127.0.0.1$9000$t$0$$0$$$1$Lobby$kst$"));
    harness.RunInput(data, size, [&] { harness.DeliverFrames(data, size); });
    return 0;
}
