#include "protocol/LoginAnswer.h"

#include "side/WebAddress.h"
#include "table/SystemLines.h"

namespace kestra::protocol {

using table::TableState;

namespace {

constexpr int kAccepted = 1;
constexpr int kStartFailed = 2;

void Refuse(table::Context& ctx, const char* line) {
    ctx.lobby.Notify(table::lobbymsg::kConnecting);
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), QString::fromUtf8(line));
    ctx.lobby.Restore();
    ctx.platform.app.Fail();
}

}  // namespace

void OnLoginAnswer(table::Context& ctx, const codec::LoginAnswer& answer) {
    ctx.keepAlive.SetEnabled(true);
    ctx.table.loginSent = false;
    switch (answer.result) {
        case kAccepted:
            break;
        case kStartFailed:
            Refuse(ctx, kStartFailedLine);
            return;
        default:
            Refuse(ctx, kVerifyFailedLine);
            return;
    }
    TableState& table = ctx.table;
    table.loginAccepted = true;
    ctx.lobby.Notify(table::lobbymsg::kLoginWritten);
    table.autoPlayThreshold = answer.autoPlayThreshold;
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), QString::fromUtf8(kLoginOkLine));
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 1), QString::fromUtf8(kWelcomeLine));
    table.turnLength = table.autoPlay ? 2 : answer.turnLength;
    table.adAddress = answer.adAddress;
    // The panel stays hidden until its page has loaded (WebBrowser1_DocumentComplete): until
    // then it would be an empty picture over the logo, taking its clicks.
    if (!table.adAddress.isEmpty() && side::IsWebAddress(table.adAddress))
        ctx.platform.web.Navigate(table.adAddress);
}

void OnReconnectAnswer(table::Context& ctx, const codec::ReconnectAnswer& answer) {
    if (answer.result != kAccepted) {
        ctx.platform.dialogs.ShowMessage(QString::fromUtf8(kReconnectFailedText), QString());
        ctx.lobby.Restore();
        ctx.platform.app.Fail();
    }
    ctx.table.loginAccepted = true;
    ctx.table.reconnected = true;
    // The reconnect login is answered: the lobby must no longer hear that it is pending.
    ctx.table.loginSent = false;
    table::Sysmsg(ctx.main(), 1).ClearLines();
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), QString::fromUtf8(kReconnectingLine));
}

}  // namespace kestra::protocol
