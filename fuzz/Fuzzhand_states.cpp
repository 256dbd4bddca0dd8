// Server frames delivered from any point of a whole hand: the harness keeps the state after
// each frame of the committed "hand-played" input (the login answer, four players, the hand's
// start, the stakes, the reveal, the settlement and the game's end), the input's first byte
// chooses one of them, and the rest is cut into 272-byte frames. An input therefore reaches the
// middle of a hand without carrying the frames that lead there, and stays short.
#include <cstddef>
#include <cstdint>

#include "TableHarness.h"

using namespace kestra;

namespace {

// fuzz/corpus/dispatcher/hand-played, embedded by the build.
constexpr std::uint8_t kHandPlayed[] = {
#include "HandPlayed.inc"
};

fuzz::TableHarness& Harness() {
    static fuzz::TableHarness harness(
        QStringLiteral("alice$pw$127.0.0.1$9000$t$0$$0$$$1$Lobby$kst$"));
    static const bool started = (harness.AddStarts(kHandPlayed, sizeof kHandPlayed), true);
    (void)started;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::TableHarness& harness = Harness();
    harness.SelectStart(data[0] % harness.StartCount());
    harness.RunInput(data, size, [&] { harness.DeliverFrames(data + 1, size - 1); });
    return 0;
}
