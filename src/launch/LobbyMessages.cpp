#include "launch/LobbyMessages.h"

#include "launch/Startup.h"
#include "launch/TableExit.h"
#include "protocol/TableClock.h"
#include "ui/SetSprite.h"

namespace kestra::launch {

namespace {

void AnswerInHand(client::Context& ctx) {
    if (!ctx.lobby.Exists()) return;
    ctx.lobby.Notify(ctx.table.inGame ? lobbymsg::kInHand : lobbymsg::kLeave);
}

void AnswerLeaveRequest(client::Context& ctx) {
    if (!ctx.lobby.Exists()) return;
    if (ctx.table.loginSent) {
        ctx.lobby.Notify(lobbymsg::kLoginPending);
    } else if (ctx.table.inGame) {
        ctx.lobby.Notify(lobbymsg::kInHand);
    } else {
        LeaveAndReset(ctx);
        ctx.lobby.Notify(lobbymsg::kLeave);
    }
}

void ConnectAgain(client::Context& ctx) {
    StartConnection(ctx);
    ctx.table.buttonLocked[2] = false;
    ui::SetSprite(ctx.main().At("AnNiu", 2), ctx.sprites.ButtonNormal(2), ctx.platform.sprites);
    protocol::HideClock(ctx);
}

}  // namespace

void OnLobbyMessage(client::Context& ctx, const platform::LobbyMessage& message) {
    switch (message.message) {
        case lobbymsg::kInHand:
            AnswerInHand(ctx);
            break;
        case lobbymsg::kLoginWritten:
            AnswerLeaveRequest(ctx);
            break;
        case lobbymsg::kLeave:
            LeaveAndReset(ctx);
            break;
        case lobbymsg::kConnecting:
            ConnectAgain(ctx);
            break;
        default:
            break;
    }
}

}  // namespace kestra::launch
