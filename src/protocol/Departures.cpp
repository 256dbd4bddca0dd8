/*
 * Handles the server's departure messages for a table. OnSeatsLeaving chooses, from the message's
 * code, between one seat leaving and seats short of coins. OnPlayerLeft vacates by account name,
 * and OnExitNotice shows the server's own text. Vacated positions lower playerCount and mark the
 * table unprepared, OnSeatsLeaving and OnPlayerLeft stop the continue-countdown job, and a
 * watcher's program ends through EndWatching once somebody leaves.
 */
#include "protocol/Departures.h"

#include "protocol/Seating.h"
#include "session/ExitWindows.h"
#include "table/Pause.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"
#include "table/Seats.h"
#include "table/SystemLines.h"
#include "text/Gbk.h"
#include "ui/Coins.h"
#include "ui/SideWindows.h"

namespace kestra::protocol {

using table::kPositions;
using table::PlayerInfo;
using table::SeatToPosition;
using table::SleepSeconds;
using table::TableState;

namespace {

// remainingSeats is a mask over the four seat bits in kSeatMasks; 15 minus it gives the seats that
// went, for example 15 - 13 = 2.
constexpr int kAllSeats = 15;
// Codes 0 and 2 are ignored, 1 means one seat left, and any other value is treated as seats short
// of coins.
constexpr std::uint8_t kIgnored = 0;
constexpr std::uint8_t kLeft = 1;
constexpr std::uint8_t kAlsoIgnored = 2;
constexpr int kSeatMasks[] = {1, 2, 4, 8};
constexpr int kMsPerSecond = 1000;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void ShowBoard(table::Context& ctx, const char* name) {
    ui::SideWindow(ctx.scene, QString::fromLatin1(name)).SetVisible(true);
}

// Empties a position whose player has gone and says so; returns the player's display name.
QString Vacate(table::Context& ctx, int position, const char* text) {
    QString name = ctx.table.players[position].name;  // returned: moved, not copied
    ctx.table.tablePrepared = false;
    --ctx.table.playerCount;
    ClearPosition(ctx, position);
    DepartureLine(ctx, name, Text(text));
    return name;
}

// A watcher has nothing left to watch once somebody leaves.
void EndWatching(table::Context& ctx) {
    if (!ctx.table.watching) return;
    ctx.platform.dialogs.ShowMessage(Text("有用户退出，旁观结束！"), QString());
    ctx.platform.app.End();
}

void SeatLeft(table::Context& ctx, services::Sound& sound, int remaining) {
    TableState& table = ctx.table;
    // For one departure the difference is a single seat bit, such as 11 giving 4. SeatToPosition
    // makes it a position relative to MySeat, where 0 is the local player.
    const int leaving = kAllSeats - remaining;
    const int p = SeatToPosition(leaving, table.MySeat());
    ctx.transport.jobs.SetEnabled(table::kContinueCountdownSlot, false);
    table.inGame = false;
    if (p == 0) {
        // The server has removed the local player: the program ends as if its window closed.
        ctx.platform.socket.Close();
        sound.Stop();
        ctx.platform.app.End();
    }
    const QString name = Vacate(ctx, p, "退出了游戏！ ");
    if (!table.hiddenByHotKey) ShowBoard(ctx, "Hero");
    SleepSeconds(ctx, 2);
    session::ShowExitNotice(ctx, Text("玩家") + name + Text("退出了游戏！游戏结束！"));
    EndWatching(ctx);
}

void ShortOfCoins(table::Context& ctx, session::TableExit& exit, int remaining) {
    TableState& table = ctx.table;
    table.inGame = false;
    const int shortSeats = kAllSeats - remaining;
    QString others;
    // For example, remaining 9 gives short seats 6, that is seats 2 and 4; with MySeat 2 only seat
    // 4's name is collected, each name followed by a separator.
    for (int seat : kSeatMasks)
        if ((shortSeats & seat) && seat != table.MySeat())
            others += table.players[SeatToPosition(seat, table.MySeat())].name + Text("，");
    // Drops the trailing separator, if any.
    others.chop(others.isEmpty() ? 0 : 1);
    const bool mine = (shortSeats & table.MySeat()) != 0;
    // The local name comes from the raw seat record, decoded from GBK.
    const QString own = mine ? Text("，") + text::FromGbk(table.seats[0].name) : QString();
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0),
                        Text("玩家") + others + own + Text("金币不够，退出游戏！"));
    ctx.transport.jobs.SetEnabled(table::kContinueCountdownSlot, false);
    // Starts at 1, so the local position is never cleared here; a position goes when its seat bit
    // is among the short ones.
    for (int g = 1; g < kPositions; ++g) {
        if ((table.seats[g].seat & shortSeats) == 0) continue;
        table.tablePrepared = false;
        --table.playerCount;
        ClearPosition(ctx, g);
    }
    if (ctx.main().state() != ui::WindowState::Minimized) ShowBoard(ctx, "Score");
    ctx.platform.socket.Close();
    SleepSeconds(ctx, 2);

    QString notice;
    if (!mine)
        notice = others + Text("的金币不够，退出游戏！游戏结束！");
    else if (!others.isEmpty())
        notice = others + Text("以及您的金币不够，退出游戏！游戏结束！");
    else
        notice = Text("您的金币不够，退出游戏！游戏结束！");

    // Returns to the lobby before the notice, as the existing comment explains.
    exit.ReturnToLobby();
    // The reset unloads the exit windows, so the notice goes up after it, or nobody would
    // ever read it.
    session::ShowExitNotice(ctx, notice);
    EndWatching(ctx);
}

}  // namespace

void DepartureLine(table::Context& ctx, const QString& name, const QString& text) {
    // For 45,296,000 ms this gives 45296 s, shown as "12:34:56"; the fields are not zero-padded,
    // so 32707 s shows as "9:5:7".
    const std::int64_t seconds = ctx.platform.clock.TimeOfDayMs() / kMsPerSecond;
    const QString time =
        QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60);
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), name + text + time);
}

void OnSeatsLeaving(table::Context& ctx, session::TableExit& exit, services::Sound& sound,
                    const codec::SeatsLeaving& leaving) {
    const int what = leaving.what;
    if (what == kIgnored || what == kAlsoIgnored) return;
    const int remaining = leaving.remainingSeats;
    if (what == kLeft) {
        // A mask of 15 means nobody is missing, so the message is ignored.
        if (remaining != kAllSeats) SeatLeft(ctx, sound, remaining);
        return;
    }
    ShortOfCoins(ctx, exit, remaining);
}

void OnPlayerLeft(table::Context& ctx, const codec::PlayerLeft& left) {
    TableState& table = ctx.table;
    const QByteArray& account = left.account;
    // An empty account names nobody, not even a local player whose record is still empty.
    if (!account.isEmpty() && account == table.seats[0].name) ctx.platform.app.End();
    ctx.transport.jobs.SetEnabled(table::kContinueCountdownSlot, false);
    // Every other position whose record holds the same non-empty account is vacated.
    for (int g = 1; g < kPositions; ++g)
        if (!account.isEmpty() && account == table.seats[g].name) Vacate(ctx, g, "退出了游戏 ");
    // Coin sprites and both coin captions are cleared after the departures.
    ui::UnloadCoins(ctx.main(), table.coinSprites);
    ctx.main().At("Label13").SetCaption(QString());
    ctx.main().At("lblYZcoin").SetCaption(QString());
    EndWatching(ctx);
}

// Marks the game over and shows the hero board unless the hot key hid it. The notice follows a
// two-second wait.
void OnExitNotice(table::Context& ctx, const codec::ExitNotice& notice) {
    ctx.table.inGame = false;
    if (!ctx.table.hiddenByHotKey) ShowBoard(ctx, "Hero");
    SleepSeconds(ctx, 2);
    session::ShowExitNotice(ctx, notice.text);
}

}  // namespace kestra::protocol
