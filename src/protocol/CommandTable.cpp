// The one table from command code to handler: each entry decodes the frame with the codec and
// passes the handler the message and exactly the services it uses. Adding a command is one
// entry here (and its decoder in codec/Incoming).

#include "codec/Incoming.h"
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
        t[cmd::kLogin] = [](HandlerDeps& d, F f) {
            OnLoginAnswer(d.ctx, codec::DecodeLoginAnswer(f));
        };
        t[cmd::kReconnectAnswer] = [](HandlerDeps& d, F f) {
            OnReconnectAnswer(d.ctx, codec::DecodeReconnectAnswer(f));
        };
        t[cmd::kPlayerInfo] = [](HandlerDeps& d, F f) {
            OnPlayerInfo(d.ctx, codec::DecodePlayerArrival(f));
        };
        t[cmd::kReady] = [](HandlerDeps& d, F f) { OnReady(d.ctx, codec::DecodeReadyMark(f)); };
        t[cmd::kHandStart] = [](HandlerDeps& d, F f) {
            OnHandStart(d.ctx, d.sound, codec::DecodeHandStart(f));
        };
        t[cmd::kStake] = [](HandlerDeps& d, F f) {
            OnStaking(d.ctx, d.sound, codec::DecodeStaking(f));
        };
        t[cmd::kHandResult] = [](HandlerDeps& d, F f) {
            OnHandResult(d.ctx, d.sound, codec::DecodeHandResult(f));
        };
        t[cmd::kBankDecision] = [](HandlerDeps& d, F f) {
            OnBankGivenUp(d.ctx, codec::DecodeBankDecision(f));
        };
        t[cmd::kSettlement] = [](HandlerDeps& d, F f) {
            OnGameEnd(d.ctx, d.sound, codec::DecodeSettlement(f));
        };
        t[cmd::kLeaveOrContinue] = [](HandlerDeps& d, F f) {
            OnSeatsLeaving(d.ctx, d.exit, d.sound, codec::DecodeSeatsLeaving(f));
        };
        t[cmd::kPlayerLeft] = [](HandlerDeps& d, F f) {
            OnPlayerLeft(d.ctx, codec::DecodePlayerLeft(f));
        };
        t[cmd::kChat] = [](HandlerDeps& d, F f) { d.chat.Receive(codec::DecodeChat(f)); };
        t[cmd::kExitNotice] = [](HandlerDeps& d, F f) {
            OnExitNotice(d.ctx, codec::DecodeExitNotice(f));
        };
        return t;
    }();
    return table;
}

}  // namespace kestra::protocol
