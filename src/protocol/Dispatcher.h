#pragma once
// ProcessPacket: every frame from the server enters here, one at a time.

#include <array>

#include "client/Context.h"

namespace kestra::protocol {

using Handler = void (*)(client::Context& ctx, const net::Packet& frame);

// The handler of each command code; a code without one does nothing after the preamble.
using CommandTable = std::array<Handler, 256>;
const CommandTable& Commands();

class Dispatcher {
public:
    explicit Dispatcher(client::Context& ctx) : ctx_(ctx) {}

    // Captures the token, shows the always-available controls again, then runs the handler.
    // Never answers the server itself.
    void ProcessPacket(const net::Packet& frame);

private:
    client::Context& ctx_;
};

}  // namespace kestra::protocol
