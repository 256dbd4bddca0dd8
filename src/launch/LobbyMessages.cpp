/*
 * Dispatches the lobby's messages to the table. Queries are answered through ctx.lobby only while
 * a lobby exists. A leave request leaves only when neither a login nor a hand is under way, and a
 * connect request restarts the link and resets the table's controls.
 */
#include "launch/LobbyMessages.h"

#include "table/TableClock.h"
#include "ui/SetSprite.h"

namespace kestra::launch {

namespace lobbymsg = table::lobbymsg;

namespace {

void AnswerInHand(table::Context& ctx) {
    if (!ctx.lobby.Exists()) return;
    // The lobby always gets one of two answers: in a hand, or the leave code.
    ctx.lobby.Notify(ctx.table.inGame ? lobbymsg::kInHand : lobbymsg::kLeave);
}

void AnswerLeaveRequest(table::Context& ctx, session::TableExit& exit) {
    if (!ctx.lobby.Exists()) return;
    // A pending login is reported before a hand, so the lobby hears kLoginPending even during a
    // hand.
    if (ctx.table.loginSent) {
        ctx.lobby.Notify(lobbymsg::kLoginPending);
    } else if (ctx.table.inGame) {
        ctx.lobby.Notify(lobbymsg::kInHand);
    } else {
        exit.LeaveAndReset();
        ctx.lobby.Notify(lobbymsg::kLeave);
    }
}

void ConnectAgain(table::Context& ctx, connection::Link& link) {
    link.StartConnection();
    // Button 2 is unlocked and shown in its normal sprite alongside the new connection, and the
    // table clock is hidden.
    ctx.table.buttonLocked[2] = false;
    ui::SetSprite(ctx.main().At("AnNiu", 2), ctx.sprites.ButtonNormal(2), ctx.platform.sprites);
    table::HideClock(ctx);
}

}  // namespace

void OnLobbyMessage(table::Context& ctx, session::TableExit& exit, connection::Link& link,
                    const platform::LobbyMessage& message) {
    switch (message.message) {
        case lobbymsg::kInHand:
            AnswerInHand(ctx);
            break;
        case lobbymsg::kLoginWritten:
            AnswerLeaveRequest(ctx, exit);
            break;
        case lobbymsg::kLeave:
            exit.LeaveAndReset();
            break;
        case lobbymsg::kConnecting:
            ConnectAgain(ctx, link);
            break;
        default:
            break;
    }
}

}  // namespace kestra::launch
