// The one table from command code to handler. Adding a command is one line here.

#include "protocol/Departures.h"
#include "protocol/Dispatcher.h"
#include "protocol/HandResult.h"
#include "protocol/HandStart.h"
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
        t[net::cmd::kHandStart] = OnHandStart;
        t[net::cmd::kStake] = OnStaking;
        t[net::cmd::kHandResult] = OnHandResult;
        t[net::cmd::kBankDecision] = OnBankGivenUp;
        t[net::cmd::kSettlement] = OnGameEnd;
        t[net::cmd::kLeaveOrContinue] = OnSeatsLeaving;
        t[net::cmd::kPlayerLeft] = OnPlayerLeft;
        t[net::cmd::kExitNotice] = OnExitNotice;
        return t;
    }();
    return table;
}

}  // namespace kestra::protocol
