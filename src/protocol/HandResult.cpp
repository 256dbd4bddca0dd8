#include "protocol/HandResult.h"

#include "table/CoinStage.h"

#include <array>

#include "protocol/Seating.h"
#include "rules/Settlement.h"
#include "rules/Tiles.h"
#include "table/Pause.h"
#include "table/PumpJobs.h"
#include "table/Seats.h"
#include "table/TableClock.h"
#include "text/Amount.h"
#include "text/Gbk.h"
#include "ui/Coins.h"
#include "ui/LayoutValues.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"
#include "ui/TableUnits.h"

namespace kestra::protocol {

using table::HideClock;
using table::kPositions;
using table::MyTiles;
using table::PauseSeconds;
using table::SeatToPosition;
using table::TableState;

namespace {

namespace lv = ui::layout;

constexpr int kEntries = 4;
constexpr int kGroups = lv::kWallTiles / 8;
constexpr int kLastHandOfShuffle = 4;
constexpr int kStreakWrap = 4;
constexpr int kStreakForDecision = 2;
constexpr int kDecisionSeconds = 5;
// Win and lose bubbles by position.
constexpr int kWonBubbles[kPositions] = {4, 5, 5, 6};
constexpr int kLostBubbles[kPositions] = {1, 2, 2, 3};

// One seat's line of the hand result.
struct Entry : codec::HandResult::Entry {
    int position = 0;  // where the seat sits on this table
};

Entry ReadEntry(const TableState& table, const codec::HandResult::Entry& in) {
    return {in, SeatToPosition(in.seat, table.MySeat())};
}

// Turns an entry's tiles over. A staker's tiles stay face down for two seconds first, while
// the local player may still turn his own over.
void Reveal(table::Context& ctx, const Entry& e, int group, bool staker) {
    rules::PlaceShowdownTiles(ctx, e.position, group);
    if (staker) {
        if (e.position == 0) {
            MyTiles& mine = ctx.table.myTiles;
            mine.codes = {static_cast<std::int16_t>(e.first), static_cast<std::int16_t>(e.second)};
            mine.wallIndex = {static_cast<std::int16_t>(8 * group),
                              static_cast<std::int16_t>(8 * group + 1)};
            mine.dealt = true;
        }
        PauseSeconds(ctx, 2);
    }
    rules::TurnTilesOver(ctx, e.position, group, e.first, e.second);
}

void WriteDetails(table::Context& ctx, int i, const QString& coins, int position) {
    ui::Window& details = ui::SideWindow(ctx.scene, QStringLiteral("frmMingXi"));
    const QString name = QStringLiteral("  ") + text::FromGbk(ctx.table.seats[position].name);
    details.At("labCoin", i).SetCaption(coins);
    details.At("labName", i).SetCaption(name);
}

void SettleStaker(table::Context& ctx, services::Sound& sound, const Entry& e, int i) {
    TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    const int p = e.position;
    w.At("Cash", p).SetCaption(text::FormatAmount(e.balance) + QString::fromUtf8(kCoinsSuffix));
    ui::Control& bubble = w.At("Speak", p);
    // A player who could not stake sees no verdicts, only the bubbles' last pictures.
    if (table.maxStake > 0)
        ui::SetSprite(bubble, e.won ? kWonBubbles[p] : kLostBubbles[p], ctx.platform.sprites);
    bubble.SetStretch(true);
    bubble.SetVisible(true);
    bubble.BringToFront();
    const QString amount = text::FormatAmount(e.stake * table.stakeUnit);
    if (e.won) {
        table.jackpotCoins -= e.stake * 2 * table.stakeUnit;
        w.At("lblCaiChi")
            .SetCaption(table.jackpotCoins > 0 ? text::FormatAmount(table.jackpotCoins)
                                               : QStringLiteral("0"));
        WriteDetails(ctx, i, QStringLiteral("   ") + amount, p);
        const ui::CoinStage coins = table::CoinStageOf(ctx, sound);
        ui::AnimatePayout(coins, p, e.stake);
        if (table.jackpotCount != 0)
            ui::AnimateJackpot(coins, table.jackpotCount);
        else
            ui::UnloadCoins(ctx.main(), table.coinSprites);
    } else {
        WriteDetails(ctx, i, QStringLiteral("   -") + amount, p);
    }
    PauseSeconds(ctx, 1);
}

void OfferBankDecision(table::Context& ctx) {
    ui::Window& w = ctx.main();
    for (int j = 0; j < 2; ++j) {
        ui::Control& button = w.At("imgqieguo", j);
        ui::PlaceScaled(
            button, ctx.fit,
            {.left = lv::kBankChoiceButtons[j].left, .top = lv::kBankChoiceButtons[j].top});
        button.SetVisible(true);
        button.SetEnabled(true);
        button.BringToFront();
    }
    ctx.table.countdown = kDecisionSeconds;
    ctx.table.bankDecisionPending = true;
}

}  // namespace

void OnHandResult(table::Context& ctx, services::Sound& sound, const codec::HandResult& result) {
    TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    if (table.bankerSeat != table.MySeat()) {
        table.bankerStreak = 0;
        for (int p = 0; p < kPositions; ++p) w.At("speak2", p).SetVisible(false);
    } else {
        ++table.bankerStreak;
    }
    table.jackpotCount = result.jackpotCount;
    std::array<Entry, kEntries> entries;
    for (int i = 0; i < kEntries; ++i) entries[i] = ReadEntry(table, result.entries[i]);

    // Tiles are only shown for a hand the table has dealt (a result without its hand start
    // settles the coins but turns nothing over).
    const int group = table.handNumber - 1;
    const bool dealt = group >= 0 && group < kGroups;
    const int banker = SeatToPosition(table.bankerSeat, table.MySeat());
    for (const Entry& e : entries)
        if (e.position == banker && dealt) Reveal(ctx, e, group, false);
    PauseSeconds(ctx, 1.5);

    for (int i = 0; i < kEntries; ++i) {
        const Entry& e = entries[i];
        if (!e.staked || e.position == banker) continue;
        if (dealt) Reveal(ctx, e, group, true);
        SettleStaker(ctx, sound, e, i);
    }

    w.At("lblCaiChi").SetCaption(text::FormatAmount(table.jackpotCount * table.stakeUnit));
    if (table.handNumber == kLastHandOfShuffle)
        ui::AnimatePayout(table::CoinStageOf(ctx, sound), banker, table.jackpotCount);
    if (table.bankerStreak == kStreakWrap) table.bankerStreak = 0;
    if (table.MySeat() == table.bankerSeat && table.jackpotCount != 0 &&
        table.bankerStreak >= kStreakForDecision)
        OfferBankDecision(ctx);
}

void OnGameEnd(table::Context& ctx, services::Sound& sound, const codec::Settlement& settlement) {
    ui::Window& w = ctx.main();
    // The game is over: a bank decision still open ends without an answer, and its countdown
    // no longer shares the continue countdown's seconds.
    ctx.table.bankDecisionPending = false;
    for (int j = 0; j < 2; ++j) {
        w.At("imgqieguo", j).SetVisible(false);
        w.At("imgqieguo", j).SetEnabled(false);
    }
    for (int p = 0; p < kPositions; ++p) w.At("speak2", p).SetVisible(false);
    ui::UnloadCoins(ctx.main(), ctx.table.coinSprites);
    for (int p = 0; p < kPositions; ++p) {
        w.At("Speak", p).SetVisible(false);
        w.At("result", p).SetVisible(false);
        w.At("speak2", p).SetVisible(false);
    }
    for (const char* label : {"Cash_other1", "Cash_other2", "Cash_other3"})
        w.At(label).SetCaption(QStringLiteral("0"));
    for (int i = 0; i < lv::kWallTiles; ++i) w.At("back_kst", i).SetVisible(false);
    HideClock(ctx);
    ctx.transport.jobs.Stop(table::kTurnCountdownSlot);
    ui::Window& board = ui::SideWindow(ctx.scene, QStringLiteral("Score"));
    for (int list = 0; list < 2 * kPositions; ++list) board.At("State", list).ClearLines();
    rules::ShowSettlement(ctx, sound, settlement);
    // Between games the table holds little: what the game's pictures and texts left freed
    // goes back to the system, so that memory stays flat over a long session.
    ctx.platform.app.ReleaseFreedMemory();
}

}  // namespace kestra::protocol
