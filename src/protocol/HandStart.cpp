/*
 * Handles the start of a hand, the staking phase and the banker giving up the bank. OnHandStart
 * closes the last hand, then stores the banker, the stake unit and the 1-based hand number that
 * the staking code and the hand result read. It then deals the hand's tile group and shows the
 * bank and the pool. OnStaking splits by phase: phase 1 opens staking, with a countdown and
 * buttons, for everyone but the banker. Phase 2 shows one seat's reported stake and adds it to the
 * pool.
 */
#include "protocol/HandStart.h"

#include "table/CoinStage.h"

#include "protocol/Seating.h"
#include "rules/Tiles.h"
#include "table/Pause.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"
#include "table/Seats.h"
#include "table/TableClock.h"
#include "text/Amount.h"
#include "ui/Coins.h"
#include "ui/LayoutValues.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"
#include "ui/TableUnits.h"

namespace kestra::protocol {

using table::kPositions;
using table::PauseSeconds;
using table::ResetTableDisplay;
using table::SeatToPosition;
using table::ShowClock;
using table::TableState;

namespace {

namespace lv = ui::layout;

// Sprite the banker's speak2 bubble gets, set only on the first hand of a shuffle; later hands
// show that bubble with whatever sprite it last had.
constexpr int kBankerMark = 7;
// The give-up bubble of positions 1, 2 and 3; the local position has none.
constexpr int kGiveUpBubbles[kPositions] = {-1, 814, 816, 815};
// Staking countdowns: 10 seconds normally and 2 while the table is hidden by hot key, or 3 instead
// of either when the player has nothing to stake.
constexpr int kStakingSeconds = 10;
constexpr int kHiddenStakingSeconds = 2;
constexpr int kNoCoinsSeconds = 3;
// All twelve ImgNum keys are enabled when staking opens, even for a player who cannot stake.
constexpr int kKeypadKeys = 12;
constexpr int kWallTiles = lv::kWallTiles;
// Position 0 has no label, so a report for the local seat writes no stake caption but still clears
// lblYZcoin or grows the pool.
constexpr const char* kOtherStakeLabels[kPositions] = {nullptr, "Cash_other1", "Cash_other2",
                                                       "Cash_other3"};
constexpr const char* kTakesWholeBank = "   端锅";
constexpr const char* kCannotStake = "您的金币不够下注！";

int BankerPosition(const TableState& table) {
    return SeatToPosition(table.bankerSeat, table.MySeat());
}

void ShowInFront(ui::Control& c) {
    c.SetVisible(true);
    c.BringToFront();
}

// Steps 1-6 of a new hand: whatever the last hand left open is closed.
void CloseLastHand(table::Context& ctx) {
    ui::Window& w = ctx.main();
    for (int p = 0; p < kPositions; ++p) w.At("speak2", p).SetVisible(false);
    ctx.lobby.Notify(table::lobbymsg::kHandStarted);
    ctx.keepAlive.SetEnabled(false);
    if (ui::Window* exit = ctx.scene.FindWindow(QStringLiteral("frmExit"))) exit->SetVisible(false);
    // The continue countdown from between games stops here; OpenStaking enables the turn countdown
    // later.
    ctx.transport.jobs.Stop(table::kContinueCountdownSlot);
    ctx.table.buttonLocked[2] = true;
    ctx.table.inGame = true;
    ResetTableDisplay(ctx);
    for (int p = 0; p < kPositions; ++p) w.At("OK", p).SetVisible(false);
}

// The first hand of a shuffle lays the wall out and opens it; later hands deal their group.
void DealThisHand(table::Context& ctx, int banker) {
    ui::Window& w = ctx.main();
    const int hand = ctx.table.handNumber;
    // Only hands 1 to 4 deal: hand 3 deals group 2, and a hand number of 5 or more shows no new
    // tiles.
    if (hand == 1) {
        for (const char* label :
             {"lblMax", "Cash_other3", "Cash_other2", "Cash_other1", "lblCaiChi"})
            w.At(label).SetCaption(QString());
        ui::SetSprite(w.At("speak2", banker), kBankerMark, ctx.platform.sprites);
        ShowInFront(w.At("speak2", banker));
        rules::BuildWall(ctx);
        PauseSeconds(ctx, 1);
        rules::OpenShuffle(ctx, 0);
        rules::DealHand(ctx, 0);
    } else if (hand >= 2 && hand <= 4) {
        rules::DealHand(ctx, hand - 1);
    }
}

void OpenStaking(table::Context& ctx, const codec::Staking& staking) {
    TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    // The banker never stakes: his stake buttons are hidden, and no countdown or clock is started
    // for him.
    if (table.MySeat() == table.bankerSeat) {
        table.stakingOpen = false;
        for (int j = 1; j <= 2; ++j) {
            ui::Control& button = w.At("Operation", j);
            button.SetVisible(false);
            button.SetEnabled(false);
            button.BringToFront();
        }
        return;
    }
    // If no limit names the local seat, maxStake keeps its value from the last hand; if several
    // do, the last one wins.
    for (const codec::Staking::Limit& limit : staking.limits) {
        if (limit.seat != table.MySeat()) continue;
        table.maxStake = limit.maxStake;
        w.At("lblMax").SetCaption(text::FormatAmount(table.maxStake));
    }
    table::PlaceClockForStaking(ctx);
    table.countdown = table.hiddenByHotKey ? kHiddenStakingSeconds : kStakingSeconds;
    table.stakingOpen = true;
    table.stakeUnsent = true;
    table.chosenStake = 0;
    if (table.maxStake != 0) {
        // Taking the whole bank is offered from the second hand of a shuffle on.
        const int offered = table.handNumber > 1 ? 2 : 1;
        for (int j = 1; j <= offered; ++j) {
            ui::Control& button = w.At("Operation", j);
            button.SetVisible(true);
            button.SetEnabled(true);
            button.BringToFront();
        }
    } else {
        // With no stake allowed there are no buttons, only the message and the shorter countdown.
        ui::ShowMessage(ctx.scene, QString::fromUtf8(kCannotStake));
        table.countdown = kNoCoinsSeconds;
    }
    for (int k = 0; k < kKeypadKeys; ++k) w.At("ImgNum", k).SetEnabled(true);
    ShowClock(ctx, table.countdown);
    ctx.transport.jobs.SetEnabled(table::kTurnCountdownSlot, true);
}

void ReportStake(table::Context& ctx, services::Sound& sound, const codec::Staking& report) {
    TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    const int p = SeatToPosition(report.seat, table.MySeat());
    const char* stakeLabel = kOtherStakeLabels[p];
    // Kind 1 means the seat takes the whole bank; kinds other than 1 and 2 change nothing.
    if (report.kind == 1) {
        if (stakeLabel) w.At(stakeLabel).SetCaption(QString::fromUtf8(kTakesWholeBank));
        w.At("lblYZcoin").SetCaption(QString());
    } else if (report.kind == 2) {
        const double amount = report.amount;
        if (stakeLabel) w.At(stakeLabel).SetCaption(text::FormatAmount(amount));
        // The report counts stake units: an amount of 3 at a stake unit of 100 adds 300 coins to
        // the pool.
        table.jackpotCoins += amount * table.stakeUnit;
        w.At("lblCaiChi").SetCaption(text::FormatAmount(table.jackpotCoins));
        ui::AnimateStake(table::CoinStageOf(ctx, sound), p, amount);
    }
}

}  // namespace

void OnHandStart(table::Context& ctx, services::Sound& sound, const codec::HandStart& hand) {
    TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    CloseLastHand(ctx);

    table.bankerSeat = hand.bankerSeat;
    table.stakeUnit = static_cast<int>(hand.stakeUnit);  // 16 bits: the frame was checked
    // Hand numbers start at 1: hand index 2 gives hand 3, which hides back_kst 0 to 16 and deals
    // group 2.
    table.handNumber = hand.handIndex + 1;

    for (int p = 0; p < kPositions; ++p) w.At("Speak", p).SetVisible(false);
    // The checked hand index keeps the last tile hidden inside the wall.
    for (int i = 0; i <= (table.handNumber - 1) * 8; ++i) w.At("back_kst", i).SetVisible(false);
    for (const char* label : {"Cash_other1", "Cash_other2", "Cash_other3"})
        w.At(label).SetCaption(QString());
    for (int p = 0; p < kPositions; ++p) w.At("result", p).SetVisible(false);

    const int banker = BankerPosition(table);
    DealThisHand(ctx, banker);
    // CloseLastHand hid every speak2 bubble; only the banker's is shown again.
    ShowInFront(w.At("speak2", banker));

    table.bankAmount = hand.bankAmount;
    w.At("Cash", banker)
        .SetCaption(text::FormatAmount(table.bankAmount) + QString::fromUtf8(kCoinsSuffix));
    table.jackpotCount = hand.jackpotCount;
    // The pool in coins: 5 jackpot units at a stake unit of 100 show as 500.
    table.jackpotCoins = table.jackpotCount * table.stakeUnit;
    w.At("lblCaiChi").SetCaption(text::FormatAmount(table.jackpotCoins));
    // The pool is shown coming from the banker.
    if (table.handNumber == 1)
        ui::AnimateStake(table::CoinStageOf(ctx, sound), banker, table.jackpotCount);
}

void OnStaking(table::Context& ctx, services::Sound& sound, const codec::Staking& staking) {
    if (staking.phase == 1) OpenStaking(ctx, staking);
    if (staking.phase == 2) ReportStake(ctx, sound, staking);
}

void OnBankGivenUp(table::Context& ctx, const codec::BankDecisionReport& decision) {
    // Only answer 1 gives up the bank; any other answer is ignored.
    if (decision.answer != 1) return;
    ui::Window& w = ctx.main();
    const int banker = BankerPosition(ctx.table);
    // Position 0 has no give-up sprite, so a local banker's bubble is shown with the sprite it
    // already had.
    if (kGiveUpBubbles[banker] >= 0)
        ui::SetSprite(w.At("speak2", banker), kGiveUpBubbles[banker], ctx.platform.sprites);
    ShowInFront(w.At("speak2", banker));
    // The loop starts at 1, so back_kst 0 keeps its visibility.
    for (int i = 1; i < kWallTiles; ++i) w.At("back_kst", i).SetVisible(false);
}

}  // namespace kestra::protocol
