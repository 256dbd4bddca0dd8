#pragma once
// The connection's queues and pump state, shared by the send path, the pump and the resets.

#include <array>
#include <cstdint>

#include "net/ByteRing.h"
#include "net/PumpSlots.h"

namespace kestra::net {

struct Transport {
    ByteRing sendRing;
    ByteRing recvRing;
    PumpSlots jobs;
    // The token of the last frame processed (except answers to a reconnect login); carried
    // back only by the reconnect login.
    std::array<std::uint8_t, 2> echoToken{};
    // Receive-slot runs since the last dispatched frame during a hand.
    int silenceCount = 0;
    // False while the socket talks to the proxy: received bytes are the proxy's, not frames.
    bool direct = true;
    // Set while a new connection waits for its login: queued frames stay queued until then.
    bool holdSends = false;

    void ClearRings() {
        sendRing.Clear();
        recvRing.Clear();
    }
};

}  // namespace kestra::net
