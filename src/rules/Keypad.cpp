/*
 * Handles the stake keypad and the stake buttons. `ImgNum_Click` builds the typed amount in
 * Label13, mirrored in lblYZcoin, and keeps its value in `chosenStake`, capped by `maxStake`.
 * `Operation_Click` with button 1 sends that amount through `ConfirmStake`, and with button 2
 * sends a whole-bank stake. Both paths hide the stake buttons, disable the turn countdown slot and
 * clear `stakingOpen`, so the countdown's expiry no longer sends a default stake. Keys only work
 * while Operation(1) is visible, and buttons only work after login and while `stakeUnsent` is set.
 */
#include "rules/Keypad.h"

#include <cmath>
#include <cstdint>

#include "codec/Outgoing.h"
#include "net/SendPacket.h"
#include "table/PumpJobs.h"
#include "table/TableClock.h"
#include "text/Amount.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"

namespace kestra::rules {

namespace {

// Keys 0..9 are digits; kConfirm and kWholeBank index the Operation buttons.
constexpr int kMaxKey = 10;
constexpr int kResetKey = 11;
constexpr int kKeys = 12;
constexpr int kConfirm = 1;
constexpr int kWholeBank = 2;
constexpr int kStakeButtons = 3;  // Operation(0..2)

constexpr const char* kTypeDigitsText = "请点击数字键盘按钮加注！";
constexpr const char* kOverLimitText = "超过最大金额数,请重新加注！";
// Shown in lblTiaoShu after a whole-bank stake, in place of an amount.
constexpr const char* kWholeBankMark = "    端锅 ";

// Byte 8 of a stake frame: what the staker does.

void ShowMessage(table::Context& ctx, const char* text) {
    ui::ShowMessage(ctx.scene, QString::fromUtf8(text));
}

void SetTyped(table::Context& ctx, const QString& text) {
    ctx.main().At("Label13").SetCaption(text);
    ctx.main().At("lblYZcoin").SetCaption(text);
}

using table::HideClock;

void StopTurnCountdown(table::Context& ctx) {
    ctx.transport.jobs.SetEnabled(table::kTurnCountdownSlot, false);
}

void HideStakeButtons(table::Context& ctx) {
    for (int j = 0; j < kStakeButtons; ++j) {
        ctx.main().At("Operation", j).SetVisible(false);
        ctx.main().At("Operation", j).SetEnabled(false);
    }
}

// A zero stake sends nothing. If nothing was typed, the player is prompted to type digits.
// Otherwise the message repeats what ChuPai's Label2 holds.
void ConfirmStake(table::Context& ctx, services::Sound& sound) {
    table::TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    if (table.chosenStake == 0) {
        // The window shows what it last held unless nothing was typed at all.
        if (w.At("Label13").caption().isEmpty()) {
            ShowMessage(ctx, kTypeDigitsText);
        } else {
            const QString held =
                ui::SideWindow(ctx.scene, QStringLiteral("ChuPai")).At("Label2").caption();
            ui::ShowMessage(ctx.scene, held);
        }
        table.chosenStake = 0;
        return;
    }
    const double s = table.chosenStake;
    sound.PlayConfirmClick();
    sound.PlayCoin();
    // The frame is built before the buttons are hidden and the fields cleared.
    const net::Packet stake = codec::StakeAmount(table.MySeat(), s);
    HideStakeButtons(ctx);
    net::SendPacket(ctx.transport, stake);

    table.chosenStake = 0;
    const QString sent = text::FormatAmount(s);
    w.At("lblTiaoShu").SetCaption(QString());
    w.At("lblYZcoin").SetCaption(QString());
    w.At("lblTiaoShu").SetCaption(sent);
    w.At("Label13").SetCaption(QString());

    // All twelve keys are disabled, max and reset included, until something enables them again.
    for (int k = 0; k < kKeys; ++k) w.At("ImgNum", k).SetEnabled(false);
    // With staking closed, `TurnExpired` no longer counts an expiry or sends `DefaultStake` for
    // this turn.
    table.stakingOpen = false;
    StopTurnCountdown(ctx);
    w.At("lblTiaoShu").SetCaption(sent);
}

void TakeWholeBank(table::Context& ctx, ui::HoverFlags& hover) {
    ui::Window& w = ctx.main();
    const net::Packet bank = codec::StakeWholeBank(ctx.table.MySeat());
    HideStakeButtons(ctx);
    SetTyped(ctx, QString());
    net::SendPacket(ctx.transport, bank);

    StopTurnCountdown(ctx);
    HideClock(ctx);
    w.At("lblYZcoin").SetCaption(QString());

    for (int j = 0; j < kStakeButtons; ++j) {
        w.At("Operation", j).SetEnabled(false);
        // Each button's hover mark is cleared and its picture reset to the even entry
        // `confirm[2j]`.
        hover.stakeButton[static_cast<std::size_t>(j)] = false;
        ui::SetSprite(w.At("Operation", j), ctx.sprites.confirm[2 * static_cast<std::size_t>(j)],
                      ctx.platform.sprites);
    }
    ctx.table.stakingOpen = false;
    w.At("lblTiaoShu").SetCaption(QString::fromUtf8(kWholeBankMark));
}

}  // namespace

void ImgNum_Click(table::Context& ctx, int k) {
    ui::HideMessage(ctx.scene);
    ui::Window& w = ctx.main();
    // Operation(1), the confirm button, being visible is what makes the keypad live.
    if (!w.At("Operation", 1).visible()) return;
    table::TableState& table = ctx.table;
    if (k == kMaxKey) {
        table.chosenStake = table.maxStake;
        SetTyped(ctx, text::FormatAmount(table.chosenStake));
        return;
    }
    if (k == kResetKey) {
        table.chosenStake = 0;
        SetTyped(ctx, QString());
        return;
    }
    if (k < 0 || k > 9) return;

    ui::Control& typed = w.At("Label13");
    ui::Control& mirror = w.At("lblYZcoin");
    const QString digit = QString::number(k);
    // Digits append to both captions, and the stake is the typed text truncated. For example,
    // typing 1 then 2 gives "12" and 12. With `maxStake` 10 that is rejected and both captions are
    // emptied.
    typed.SetCaption(typed.caption() + digit);
    mirror.SetCaption(mirror.caption() + digit);
    table.chosenStake = std::trunc(typed.caption().toDouble());

    // A first digit 0 gives "0": Label13 is cleared but lblYZcoin keeps "0", so typing 5 next
    // shows "5" there and "05" in the mirror.
    if (table.chosenStake == 0 && !typed.caption().isEmpty()) {
        // A leading zero: start again; the mirror keeps what was typed.
        typed.SetCaption(QString());
        ShowMessage(ctx, kTypeDigitsText);
        return;
    }
    if (table.chosenStake > table.maxStake) {
        ShowMessage(ctx, kOverLimitText);
        table.chosenStake = 0;
        SetTyped(ctx, QString());
    }
}

void Operation_Click(table::Context& ctx, ui::HoverFlags& hover, services::Sound& sound, int i) {
    table::TableState& table = ctx.table;
    if (!table.loginAccepted) return;
    // Whole bank stops the countdown and resets it to `turnLength` before the `stakeUnsent` check,
    // so this happens even when no stake frame follows.
    if (i == kWholeBank) {
        StopTurnCountdown(ctx);
        table.countdown = table.turnLength;
        HideClock(ctx);
    }
    if (i < kStakeButtons) {
        if (!table.stakeUnsent) return;
        // A pressed stake button restarts the count of turns that expired in a row.
        table.expiryCount = 0;
    }
    switch (i) {
        case kConfirm:
            ConfirmStake(ctx, sound);
            break;
        case kWholeBank:
            TakeWholeBank(ctx, hover);
            break;
        default:
            HideClock(ctx);
            break;
    }
}

}  // namespace kestra::rules
