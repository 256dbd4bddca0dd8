// The one table from command code to handler. Adding a command is one line here.

#include "protocol/Dispatcher.h"
#include "protocol/LoginAnswer.h"

namespace kestra::protocol {

const CommandTable& Commands() {
    static const CommandTable table = [] {
        CommandTable t{};
        t[net::cmd::kLogin] = OnLoginAnswer;
        t[net::cmd::kReconnectAnswer] = OnReconnectAnswer;
        return t;
    }();
    return table;
}

}  // namespace kestra::protocol
