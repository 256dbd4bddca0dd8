#include "protocol/LoginAnswer.h"

#include <QUrl>

#include "launch/TableExit.h"
#include "net/PacketReader.h"

namespace kestra::protocol {

namespace {

constexpr int kAccepted = 1;
constexpr int kStartFailed = 2;

void Refuse(client::Context& ctx, const char* line) {
    ctx.lobby.Notify(launch::lobbymsg::kConnecting);
    launch::ShowOnlyLine(launch::Sysmsg(ctx, 0), QString::fromUtf8(line));
    ctx.lobby.Restore();
    ctx.platform.app.End();
}

}  // namespace

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

void OnLoginAnswer(client::Context& ctx, const net::Packet& frame) {
    ctx.keepAlive.SetEnabled(true);
    ctx.table.loginSent = false;
    switch (frame[15]) {
        case kAccepted: break;
        case kStartFailed: Refuse(ctx, kStartFailedLine); return;
        default: Refuse(ctx, kVerifyFailedLine); return;
    }
    TableState& table = ctx.table;
    table.loginAccepted = true;
    ctx.lobby.Notify(launch::lobbymsg::kLoginWritten);
    table.autoPlayThreshold = frame[9];
    launch::ShowOnlyLine(launch::Sysmsg(ctx, 0), QString::fromUtf8(kLoginOkLine));
    launch::ShowOnlyLine(launch::Sysmsg(ctx, 1), QString::fromUtf8(kWelcomeLine));
    table.turnLength = table.autoPlay ? 2 : frame[11];
    table.adAddress = net::ReadBytePerChar(frame, 16, 100);
    if (!table.adAddress.isEmpty() && IsWebAddress(table.adAddress)) {
        ctx.platform.web.Navigate(table.adAddress);
        ctx.main().At("WebBrowser1").SetVisible(true);
    }
}

void OnReconnectAnswer(client::Context& ctx, const net::Packet& frame) {
    if (frame[15] != kAccepted) {
        ctx.platform.dialogs.ShowMessage(QString::fromUtf8(kReconnectFailedText), QString());
        ctx.lobby.Restore();
        ctx.platform.app.End();
    }
    ctx.table.loginAccepted = true;
    ctx.table.reconnected = true;
    // The reconnect login is answered: the lobby must no longer hear that it is pending.
    ctx.table.loginSent = false;
    launch::Sysmsg(ctx, 1).ClearLines();
    launch::ShowOnlyLine(launch::Sysmsg(ctx, 0), QString::fromUtf8(kReconnectingLine));
}

}  // namespace kestra::protocol
