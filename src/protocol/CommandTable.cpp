// The one table from command code to handler. Adding a command is one line here.

#include "protocol/Dispatcher.h"
#include "protocol/LoginAnswer.h"
#include "protocol/Seating.h"

namespace kestra::protocol {

const CommandTable& Commands() {
    static const CommandTable table = [] {
        CommandTable t{};
        t[net::cmd::kLogin] = OnLoginAnswer;
        t[net::cmd::kReconnectAnswer] = OnReconnectAnswer;
        t[net::cmd::kPlayerInfo] = OnPlayerInfo;
        t[net::cmd::kReady] = OnReady;
        return t;
    }();
    return table;
}

}  // namespace kestra::protocol
