/*
 * Runs the table's two countdowns, the turn countdown and the countdown before the next game, as
 * jobs in two pump slots that share the single counter `ctx.table.countdown`. Each run of a job
 * takes one off the counter through `CountDownOneSecond`. Once the counter reaches zero, the job
 * sends the default frame, hides the clock and disables its own slot. While the banker's decision
 * is pending, `BankerDecisionCheck` keeps re-enabling the turn slot. When that counter has reached
 * zero, it answers "keep the bank" itself.
 */
#include "rules/Countdowns.h"

#include "codec/Outgoing.h"
#include "net/SendPacket.h"
#include "rules/PlayerActions.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"
#include "table/TableClock.h"
#include "ui/SetSprite.h"

namespace kestra::rules {

namespace {

// At or below this count the number turns red and the prompt plays on every tick. For example,
// going from 6 to 5 shows "5" in red.
constexpr int kWarnSeconds = 5;

using table::HideClock;

// One second off the shared countdown, shown red for the last five seconds.
void CountDownOneSecond(table::Context& ctx, services::Sound* prompt) {
    // The counter is decremented before it is shown, so going from 1 to 0 shows "0". A negative
    // value keeps the old caption but still gets its colour.
    int& seconds = ctx.table.countdown;
    --seconds;
    ui::Control& number = ctx.main().At("Number");
    if (seconds >= 0) number.SetCaption(QString::number(seconds));
    if (seconds <= kWarnSeconds) {
        // Null when called from `ContinueCountdownJob`, so that countdown ends silently.
        if (prompt) prompt->PlayPrompt();
        number.SetColour(ui::kRed);
    } else {
        number.SetColour(ui::kGreen);
    }
}

// One unit, or nothing for a player who cannot stake.
net::Packet DefaultStake(const table::TableState& table) {
    // With `maxStake` 0 the default stake is 0 instead of 1.
    return codec::StakeAmount(table.MySeat(), table.maxStake != 0 ? 1 : 0);
}

// Runs when the turn counter is already at zero. It hides the stake controls and, if staking is
// still open, sends the default stake for a non-banker. Every expiry not covered by the hot key is
// counted; the stake buttons reset that count to 0.
void TurnExpired(table::Context& ctx) {
    table::TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    if (ui::Window* chuPai = ctx.scene.FindWindow("ChuPai")) chuPai->SetVisible(false);
    for (int j = 0; j < 3; ++j) {
        w.At("Operation", j).SetVisible(false);
        w.At("Operation", j).SetEnabled(false);
    }
    if (table.stakingOpen) {
        if (!table.hotKeyPressed) {
            ++table.expiryCount;
            // With a threshold of 3, the third expiry in a row with no stake button pressed hands
            // the game to `HotKeyAction`. A threshold of 0 turns this off.
            if (table.autoPlayThreshold > 0 && table.expiryCount >= table.autoPlayThreshold)
                HotKeyAction(ctx);
        }
        if (table.MySeat() != table.bankerSeat) net::SendPacket(ctx.transport, DefaultStake(table));
        if (!table.hotKeyPressed) w.At("Label13").SetCaption(QString());
        w.At("lblYZcoin").SetCaption(QString());
        w.At("lblTiaoShu").SetCaption(QStringLiteral("0"));
    }
    HideClock(ctx);
    // In auto mode the next turn starts at 1: one tick brings it to 0, and the following run
    // expires it.
    table.countdown = table.autoMode ? 1 : table.turnLength;
    ctx.transport.jobs.SetEnabled(table::kTurnCountdownSlot, false);
}

}  // namespace

bool BankerDecisionPending(table::Context& ctx) {
    const table::TableState& table = ctx.table;
    return table.MySeat() == table.bankerSeat && table.bankDecisionPending;
}

void BankerDecisionCheck(table::Context& ctx) {
    table::TableState& table = ctx.table;
    if (!BankerDecisionPending(ctx)) return;
    ctx.transport.jobs.SetEnabled(table::kTurnCountdownSlot, true);
    // The slot stays enabled while time remains, so `TurnCountdownJob` keeps ticking until the
    // counter is 0.
    if (table.countdown > 0) return;
    // Time is up: keep the bank, the default answer.
    net::SendPacket(ctx.transport, codec::BankDecision(table.MySeat(), true));
    for (int i = 0; i < 2; ++i) {
        ctx.main().At("imgqieguo", i).SetVisible(false);
        ctx.main().At("imgqieguo", i).SetEnabled(false);
    }
    // Clearing the flag makes later calls return early, so the keep answer is sent once.
    table.bankDecisionPending = false;
    HideClock(ctx);
    ctx.transport.jobs.SetEnabled(table::kTurnCountdownSlot, false);
}

void TurnCountdownJob(table::Context& ctx, services::Sound& sound) {
    if (ctx.table.countdown > 0) {
        CountDownOneSecond(ctx, &sound);
        // While the banker decides, the clock is re-centred and re-shown on each tick.
        if (ctx.table.bankDecisionPending) {
            table::PlaceClockAtCentre(ctx);
            ctx.main().At("Time_Img").SetVisible(true);
            ctx.main().At("Number").SetVisible(true);
        }
    } else {
        TurnExpired(ctx);
    }
}

// At zero, the job prepares the table unless the start button already did so (`tablePrepared`).
// Preparing means locking button 2 and resetting the display and round state. Either way it then
// sends "continue".
void ContinueCountdownJob(table::Context& ctx) {
    table::TableState& table = ctx.table;
    if (table.countdown > 0) {
        CountDownOneSecond(ctx, nullptr);
        return;
    }
    HideClock(ctx);
    if (!table.tablePrepared) {
        ui::SetSprite(ctx.main().At("AnNiu", 2), ctx.sprites.ButtonNormal(2, true),
                      ctx.platform.sprites);
        table.buttonLocked[2] = true;
        table::ResetTableDisplay(ctx);
        table::ClearRoundStateAtStart(ctx);
        table.tablePrepared = true;
    }
    net::SendPacket(ctx.transport, codec::LeaveOrContinue(table.MySeat(), true));
    ctx.transport.jobs.SetEnabled(table::kContinueCountdownSlot, false);
}

}  // namespace kestra::rules
