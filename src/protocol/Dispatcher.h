#pragma once
// ProcessPacket: every frame from the server enters here, one at a time.

#include <array>

#include "chat/TableChat.h"
#include "net/Packet.h"
#include "services/Sound.h"
#include "session/TableExit.h"
#include "table/Context.h"

namespace kestra::protocol {

// What the command handlers may use; each handler is given the parts it needs by name.
struct HandlerDeps {
    table::Context& ctx;
    session::TableExit& exit;
    services::Sound& sound;
    chat::TableChat& chat;
};

using Handler = void (*)(HandlerDeps& deps, const net::Packet& frame);

// The handler of each command code; a code without one does nothing after the preamble.
using CommandTable = std::array<Handler, 256>;
const CommandTable& Commands();

class Dispatcher {
public:
    explicit Dispatcher(HandlerDeps deps) : deps_(deps) {}

    // Captures the token, shows the always-available controls again, then runs the handler.
    // Never answers the server itself.
    void ProcessPacket(const net::Packet& frame);

private:
    HandlerDeps deps_;
};

}  // namespace kestra::protocol
