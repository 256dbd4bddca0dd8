/*
 * Applies an end-of-game settlement to the table. `ShowSettlement` maps each row's seat to a table
 * position, then `ListResult` writes the score board columns and updates the running score.
 * `UpdatePlayer` adjusts the player's counts, coins and level label. After all rows are read, the
 * game number is incremented and one line per game is added to each leaderboard list. `OpenPause`
 * then unlocks the start button and starts the continue countdown that `ContinueCountdownJob`
 * runs. Last, the history is saved under the new game number.
 */
#include "rules/Settlement.h"

#include <array>

#include "side/RoundHistory.h"
#include "table/PumpJobs.h"
#include "table/Seats.h"
#include "table/TableClock.h"
#include "text/Amount.h"
#include "ui/SideWindows.h"

namespace kestra::rules {

namespace {

// Levels 1..40 map to `kLevelNames[level - 1]`; any other level leaves the label unchanged.
constexpr int kLevels = 40;
constexpr int kContinueSeconds = 15;
constexpr int kGameNumberWidth = 12;
// Outcome codes; any other value means the seat has no result to list.
constexpr std::uint8_t kWon = 1;
constexpr std::uint8_t kLost = 2;

constexpr std::array<const char*, kLevels> kLevelNames = {
    "第一级",     "第二级",     "第三级",     "第四级",     "第五级",     "第六级",
    "第七级",     "第八级",     "第九级",     "第十级",     "第十一级",   "第十二级",
    "第十三级",   "第十四级",   "第十五级",   "第十六级",   "第十七级",   "第十八级",
    "第十九级",   "第二十级",   "第二十一级", "第二十二级", "第二十三级", "第二十四级",
    "第二十五级", "第二十六级", "第二十七级", "第二十八级", "第二十九级", "第三十级",
    "第三十一级", "第三十二级", "第三十三级", "第三十四级", "第三十五级", "第三十六级",
    "第三十七级", "第三十八级", "第三十九级", "第四十级"};

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Coins(double amount) {
    return text::FormatAmount(amount) + Text("金币");
}

// One seat's block of the settlement.
struct Result : codec::Settlement::Row {
    int position = 0;  // where the seat sits on this table
};

Result ReadResult(const table::TableState& table, const codec::Settlement::Row& row) {
    // The copied row comes first, then its position relative to my seat.
    return {row, table::SeatToPosition(row.seat, table.MySeat())};
}

// The score board's columns for one seat and the running total; returns the seat's line of the
// leaderboard, empty when its result is not shown.
QString ListResult(table::Context& ctx, const Result& r, double room) {
    ui::Window& score = ui::SideWindow(ctx.scene, QStringLiteral("Score"));
    ui::Window& hero = ui::SideWindow(ctx.scene, QStringLiteral("Hero"));
    const int p = r.position;
    ui::Control& lines = score.At("State", p);
    // The room lines are added for every seat, even one without a result.
    lines.AddLine(QString());
    lines.AddLine(Text("房间条数：") + Coins(room));
    lines.AddLine(QString());
    if (r.outcome != kWon && r.outcome != kLost) return {};

    // A loss of nothing is listed like a win.
    const bool minus = r.outcome == kLost && r.gross != 0 && r.net != 0;
    const QString sign = minus ? QStringLiteral("-") : QString();
    lines.AddLine(Text("总分：") + (minus ? QStringLiteral("- ") : QString()) + Coins(r.gross));
    lines.AddLine(QString());
    lines.AddLine(r.outcome == kWon ? Text("扣税3%") : QString());
    lines.AddLine(QString());
    lines.AddLine(Text("总分：") + sign + Coins(r.net));
    score.At("State", p + table::kPositions).AddLine(Text("最终分：") + sign + Coins(r.net));
    // A win of net 97 adds 97; a signed loss subtracts its net.
    ctx.table.runningScore[p] += minus ? -r.net : r.net;
    hero.At("sunScore", p).SetCaption(text::FormatAmount(ctx.table.runningScore[p]));
    // The leaderboard line is the signed gross, not the net.
    return sign + text::FormatAmount(r.gross);
}

void UpdatePlayer(table::Context& ctx, const Result& r, bool coinsUnit) {
    table::PlayerInfo& player = ctx.table.players[r.position];
    if (r.outcome == kWon) {
        ++player.winCount;
        // A win adds the net, a loss takes off the gross. Coins then never go below 0: 30 coins
        // after a loss of 50 show 0.
        player.coins += r.net;
    } else if (r.outcome == kLost) {
        ++player.lossCount;
        player.coins -= r.gross;
    }
    if (player.coins < 0) player.coins = 0;
    ui::Window& w = ctx.main();
    w.At("Cash", r.position)
        .SetCaption(text::FormatAmount(player.coins) + Text(coinsUnit ? "金币" : "金条"));
    if (r.level >= 1 && r.level <= kLevels) {
        ui::Control& level = w.At("Level", r.position);
        level.SetCaption(Text(kLevelNames[r.level - 1]));
        level.BringToFront();
    }
}

void ShowMessageLine(ui::Window& w, int list, const char* text) {
    ui::Control& line = w.At("Sysmsg", list);
    line.ClearLines();
    line.AddLine(Text(text));
}

// Opens the pause before the next game: the continue button and its countdown.
void OpenPause(table::Context& ctx) {
    table::TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    ShowMessageLine(w, 0, "请点击【继续】按钮继续游戏！");
    table.buttonLocked[2] = false;
    table.inGame = false;
    table.tablePrepared = false;
    ShowMessageLine(w, 1, "游戏将在15秒内开始");
    // A watcher gets the messages but no countdown or clock.
    if (table.watching) return;
    ctx.transport.jobs.Start(table::kContinueCountdownSlot);
    table.countdown = kContinueSeconds;
    table::ShowClock(ctx, kContinueSeconds);
}

}  // namespace

void ShowSettlement(table::Context& ctx, services::Sound& sound,
                    const codec::Settlement& settlement) {
    table::TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    for (const char* label : {"lblCaiChi", "lblMax", "lblTiaoShu"})
        w.At(label).SetCaption(QStringLiteral("0"));
    const double room = settlement.room;
    const bool coinsUnit = settlement.coinsUnit;
    std::array<QString, table::kPositions> grades{};
    for (int i = 0; i < table::kPositions; ++i) {
        // Rows are read in frame order but stored by position.
        const Result r = ReadResult(table, settlement.rows[static_cast<std::size_t>(i)]);
        if (QString grade = ListResult(ctx, r, room); !grade.isEmpty())
            grades[static_cast<std::size_t>(r.position)] = std::move(grade);
        UpdatePlayer(ctx, r, coinsUnit);
    }

    // Incremented before the Num line and `SaveHistory`, so both use the new number.
    ++table.gameNumber;
    // One line per game in each of the leaderboard's five lists, empty for a seat without a
    // result, so that line k of every list is game k + 1.
    ui::Window& hero = ui::SideWindow(ctx.scene, QStringLiteral("Hero"));
    // Padded to 12 characters so the numbers line up.
    hero.At("Num").AddLine(QString::number(table.gameNumber).leftJustified(kGameNumberWidth));
    for (int p = 0; p < table::kPositions; ++p)
        hero.At("Grade", p).AddLine(grades[static_cast<std::size_t>(p)]);
    ui::Window& score = ui::SideWindow(ctx.scene, QStringLiteral("Score"));
    // A window hidden by the hot key stays hidden.
    if (!table.hiddenByHotKey) score.SetVisible(true);

    OpenPause(ctx);
    sound.StopSystemSound();
    side::SaveHistory(ctx, table.gameNumber);
}

}  // namespace kestra::rules
