/*
 * Runs the table's per-second countdowns and sends the default answer when one reaches zero.
 * ctx.table.countdown is shared. The turn job counts it down and, on expiry, sends a default stake
 * for a non-banker and reloads it. BankerDecisionCheck keeps the turn slot enabled while the
 * banker's decision is pending and sends a keep-the-bank frame once the count is zero. The
 * continue job counts the same field down, prepares the table if needed, then sends the continue
 * frame. Each expiry disables its own slot.
 */
#include "net/Countdowns.h"

#include "net/SendPacket.h"
#include "protocol/RoundReset.h"
#include "protocol/TableClock.h"
#include "ui/SetSprite.h"

namespace kestra::net {

namespace {

constexpr int kWarnSeconds = 5;

using protocol::HideClock;

// One second off the shared countdown, shown red for the last five seconds.
void CountDownOneSecond(client::Context& ctx, bool promptSound) {
    // Decremented before display. From 7 the label shows 6 in green; from 6 it shows 5 in red,
    // with the prompt when asked.
    int& seconds = ctx.table.countdown;
    --seconds;
    ui::Control& number = ctx.main().At("Number");
    if (seconds >= 0) number.SetCaption(QString::number(seconds));
    if (seconds <= kWarnSeconds) {
        if (promptSound) ctx.seams.playPrompt();
        number.SetColour(ui::kRed);
    } else {
        number.SetColour(ui::kGreen);
    }
}

// Kind 2 (an amount) with amount 1 when the table has a maximum stake, otherwise 0, big-endian at
// byte 12 as the stake layout places it.
Packet DefaultStake(const protocol::TableState& table) {
    Packet p = Packet::FromSeat(cmd::kStake, table.MySeat());
    p[8] = 2;
    p.PutBigEndian(12, 4, table.maxStake != 0 ? 1 : 0);
    return p;
}

// Hides the ChuPai window and the three Operation controls. While staking is open, an expiry
// counts unless the hot key was pressed, and the hot-key action fires once the count reaches a
// positive threshold. With a threshold of 3, the third unanswered turn fires it. The clock is
// reloaded to 1 in auto mode, otherwise to turnLength.
void TurnExpired(client::Context& ctx) {
    protocol::TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    if (ui::Window* chuPai = ctx.scene.FindWindow("ChuPai")) chuPai->SetVisible(false);
    for (int j = 0; j < 3; ++j) {
        w.At("Operation", j).SetVisible(false);
        w.At("Operation", j).SetEnabled(false);
    }
    if (table.stakingOpen) {
        if (!table.hotKeyPressed) {
            ++table.expiryCount;
            if (table.autoPlayThreshold > 0 && table.expiryCount >= table.autoPlayThreshold)
                ctx.seams.hotKeyAction();
        }
        // The banker does not stake, so only other seats send the default.
        if (table.MySeat() != table.bankerSeat) SendPacket(ctx.transport, DefaultStake(table));
        if (!table.hotKeyPressed) w.At("Label13").SetCaption(QString());
        w.At("lblYZcoin").SetCaption(QString());
        w.At("lblTiaoShu").SetCaption(QStringLiteral("0"));
    }
    HideClock(ctx);
    table.countdown = table.autoMode ? 1 : table.turnLength;
    ctx.transport.jobs.enabled[kTurnCountdownSlot] = false;
}

}  // namespace

// Acts only for the banker with a decision pending. The turn slot is re-enabled on every tick, so
// the countdown keeps running until an answer is sent.
void BankerDecisionCheck(client::Context& ctx) {
    protocol::TableState& table = ctx.table;
    if (table.MySeat() != table.bankerSeat || !table.bankDecisionPending) return;
    ctx.transport.jobs.enabled[kTurnCountdownSlot] = true;
    if (table.countdown > 0) return;
    // Time is up: keep the bank, the default answer.
    Packet keep = Packet::FromSeat(cmd::kBankDecision, table.MySeat());
    // Kind 2 with answer 2, which the bank-decision layout reads as keeping the bank.
    keep[8] = 2;
    keep[9] = 2;
    SendPacket(ctx.transport, keep);
    for (int i = 0; i < 2; ++i) {
        ctx.main().At("imgqieguo", i).SetVisible(false);
        ctx.main().At("imgqieguo", i).SetEnabled(false);
    }
    table.bankDecisionPending = false;
    HideClock(ctx);
    ctx.transport.jobs.enabled[kTurnCountdownSlot] = false;
}

void TurnCountdownJob(client::Context& ctx) {
    if (ctx.table.countdown > 0) {
        CountDownOneSecond(ctx, true);
        // While the banker decides, the clock is moved to the centre and shown again on every
        // tick.
        if (ctx.table.bankDecisionPending) {
            ctx.seams.placeClockAtCentre();
            ctx.main().At("Time_Img").SetVisible(true);
            ctx.main().At("Number").SetVisible(true);
        }
    } else {
        TurnExpired(ctx);
    }
}

// Counts down without the prompt sound. At zero it prepares the table only once per sitting: the
// button 2 sprite, the lock, and the display and round state are reset. It then sends byte 15 = 1,
// ready for the next hand.
void ContinueCountdownJob(client::Context& ctx) {
    protocol::TableState& table = ctx.table;
    if (table.countdown > 0) {
        CountDownOneSecond(ctx, false);
        return;
    }
    HideClock(ctx);
    if (!table.tablePrepared) {
        ui::SetSprite(ctx.main().At("AnNiu", 2), ctx.sprites.ButtonNormal(2, true),
                      ctx.platform.sprites);
        table.buttonLocked[2] = true;
        protocol::ResetTableDisplay(ctx);
        protocol::ClearRoundStateAtStart(ctx);
        table.tablePrepared = true;
    }
    Packet go = Packet::FromSeat(cmd::kLeaveOrContinue, table.MySeat());
    go[15] = 1;
    SendPacket(ctx.transport, go);
    ctx.transport.jobs.enabled[kContinueCountdownSlot] = false;
}

}  // namespace kestra::net
