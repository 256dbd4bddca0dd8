// Any bytes from a proxy, in any state of the handshake, are judged without a crash and
// without reading past what arrived.
#include <cstddef>
#include <cstdint>

#include "net/ProxyHandshake.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto state = static_cast<kestra::net::ProxyState>(data[0] % 7);
    (void)kestra::net::JudgeProxyReply(state, data + 1, static_cast<int>(size - 1));
    return 0;
}
