#include "protocol/LoginAnswer.h"

#include <QUrl>

#include "side/WebAddress.h"
#include "table/SystemLines.h"

namespace kestra::protocol {

using table::TableState;

namespace {

constexpr int kAccepted = 1;
constexpr int kStartFailed = 2;

// The operator's site as the welcome line shows it: host and path, without the scheme, any
// user part, query or fragment.
QString WelcomeLine(const QString& operatorSite) {
    QString site = QString::fromUtf8(kPlaceholderSite);
    if (side::IsWebAddress(operatorSite)) {
        site = QUrl(operatorSite)
                   .adjusted(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemoveQuery |
                             QUrl::RemoveFragment)
                   .toString();
        while (site.startsWith(QLatin1Char('/'))) site.remove(0, 1);
        while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    }
    return QString::fromUtf8(kWelcome) + site;
}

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
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 1), WelcomeLine(table.operatorSite));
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
