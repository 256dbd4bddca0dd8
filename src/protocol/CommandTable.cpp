// The one table from command code to handler: each line says which services its handler uses.
// Adding a command is one line here.

#include "protocol/Departures.h"
#include "protocol/Dispatcher.h"
#include "protocol/HandResult.h"
#include "protocol/HandStart.h"
#include "protocol/LoginAnswer.h"
#include "protocol/Seating.h"

namespace kestra::protocol {

namespace {

using F = const net::Packet&;
namespace cmd = net::cmd;

}  // namespace

const CommandTable& Commands() {
    static const CommandTable table = [] {
        CommandTable t{};
        t[cmd::kLogin] = [](HandlerDeps& d, F f) { OnLoginAnswer(d.ctx, f); };
        t[cmd::kReconnectAnswer] = [](HandlerDeps& d, F f) { OnReconnectAnswer(d.ctx, f); };
        t[cmd::kPlayerInfo] = [](HandlerDeps& d, F f) { OnPlayerInfo(d.ctx, f); };
        t[cmd::kReady] = [](HandlerDeps& d, F f) { OnReady(d.ctx, f); };
        t[cmd::kHandStart] = [](HandlerDeps& d, F f) { OnHandStart(d.ctx, d.sound, f); };
        t[cmd::kStake] = [](HandlerDeps& d, F f) { OnStaking(d.ctx, d.sound, f); };
        t[cmd::kHandResult] = [](HandlerDeps& d, F f) { OnHandResult(d.ctx, d.sound, f); };
        t[cmd::kBankDecision] = [](HandlerDeps& d, F f) { OnBankGivenUp(d.ctx, f); };
        t[cmd::kSettlement] = [](HandlerDeps& d, F f) { OnGameEnd(d.ctx, d.sound, f); };
        t[cmd::kLeaveOrContinue] = [](HandlerDeps& d, F f) {
            OnSeatsLeaving(d.ctx, d.exit, d.sound, f);
        };
        t[cmd::kPlayerLeft] = [](HandlerDeps& d, F f) { OnPlayerLeft(d.ctx, f); };
        t[cmd::kExitNotice] = [](HandlerDeps& d, F f) { OnExitNotice(d.ctx, f); };
        return t;
    }();
    return table;
}

}  // namespace kestra::protocol
