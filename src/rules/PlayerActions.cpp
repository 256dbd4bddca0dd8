#include "rules/PlayerActions.h"

#include "chat/ChatWindows.h"
#include "codec/Outgoing.h"
#include "net/SendPacket.h"
#include "session/ExitWindows.h"
#include "settings/SoundSettings.h"
#include "side/RoundHistory.h"
#include "side/WebAddress.h"
#include "table/PumpJobs.h"
#include "table/RoundReset.h"
#include "table/SystemLines.h"
#include "table/TableClock.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"

namespace kestra::rules {

namespace {

// The button row.
constexpr int kStartButton = 2;
constexpr int kHideButton = 4;
constexpr int kScoreButton = 5;
constexpr int kLeaderboardButton = 6;
constexpr int kHelpButton = 7;
constexpr int kExitButton = 8;
// Entry of the button table showing the continue picture.
constexpr std::size_t kContinuePicture = 6;

// Key codes of the table window.
constexpr int kEscKey = 27;
constexpr int kAltKey = 18;
constexpr int kCKey = 67;

constexpr const char* kHelpPath = "/gameinfo/kst/index.php";
constexpr const char* kNoHelpPageLine = "本桌没有设置游戏规则页面。";

// Byte 9 of the banker's answer: 1 gives up the bank, 2 keeps it.

ui::Window* Existing(table::Context& ctx, const char* name) {
    return ctx.scene.FindWindow(QString::fromLatin1(name));
}

void Hide(table::Context& ctx, const char* name) {
    if (ui::Window* w = Existing(ctx, name)) w->SetVisible(false);
}

void Toggle(ui::Window& w) {
    w.SetVisible(!w.visible());
}

using table::HideClock;

// A closed leaderboard forgets its lists; here it is only hidden, so they are emptied.
void CloseLeaderboard(table::Context& ctx) {
    ui::Window* hero = Existing(ctx, "Hero");
    if (!hero) return;
    hero->SetVisible(false);
    for (const auto& [key, control] : hero->controls())
        if (control->kind() == ui::ControlKind::List) control->ClearLines();
}

void StartOrContinue(table::Context& ctx) {
    table::TableState& table = ctx.table;
    ui::Window& w = ctx.main();
    table.startPending = false;
    if (table.buttonLocked[kStartButton]) return;
    ui::SetSprite(w.At("AnNiu", kStartButton), ctx.sprites.buttons[kContinuePicture],
                  ctx.platform.sprites);
    w.At("OK", 0).SetVisible(true);
    w.At("OK", 0).BringToFront();
    ui::Window& details = ui::SideWindow(ctx.scene, QStringLiteral("frmMingXi"));
    for (int p = 0; p < table::kPositions; ++p) {
        details.At("labName", p).SetCaption(QString());
        details.At("labCoin", p).SetCaption(QString());
    }
    ctx.transport.jobs.SetEnabled(table::kContinueCountdownSlot, false);
    HideClock(ctx);
    table.buttonLocked[kStartButton] = true;
    if (!table.tablePrepared) {
        table::ResetTableDisplay(ctx);
        table::ClearRoundStateAtStart(ctx);
        table.tablePrepared = true;
    }
    if (!table.inGame) {
        net::SendPacket(ctx.transport, codec::LeaveOrContinue(table.MySeat(), true));
    }
}

void HideGame(table::Context& ctx) {
    ctx.main().SetState(ui::WindowState::Minimized);
    for (const char* name : {"Hero", "Score", "Talk", "VosSet"}) Hide(ctx, name);
}

void OpenHelp(table::Context& ctx) {
    QString site = ctx.table.operatorSite;
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    const QString address = site + QLatin1String(kHelpPath);
    if (!site.isEmpty() && side::IsWebAddress(address)) {
        ctx.platform.shell.OpenUrl(address);
        return;
    }
    // No operator site (or none that is a web address): say so instead of doing nothing.
    table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), QString::fromUtf8(kNoHelpPageLine));
}

// Alt sets the first mark and C right after it the second; any other key clears both (a C
// with no Alt just before it counts for nothing). With both set the chat history opens.
void TrackChatKeys(table::Context& ctx, int key) {
    table::TableState& table = ctx.table;
    if (key == kAltKey) {
        table.altKeyMark = true;
        table.cKeyMark = false;
    } else if (key == kCKey && table.altKeyMark) {
        table.cKeyMark = true;
    } else {
        table.altKeyMark = table.cKeyMark = false;
    }
    if (!table.altKeyMark || !table.cKeyMark) return;
    table.altKeyMark = table.cKeyMark = false;
    chat::ShowHistory(ctx);
}

}  // namespace

void imgqieguo_Click(table::Context& ctx, int i) {
    if (i != 0 && i != 1) return;
    net::SendPacket(ctx.transport, codec::BankDecision(ctx.table.MySeat(), i == 1));
    for (int j = 0; j < 2; ++j) {
        ctx.main().At("imgqieguo", j).SetVisible(false);
        ctx.main().At("imgqieguo", j).SetEnabled(false);
    }
    // The click ends the decision: the countdown must not answer a second time.
    ctx.table.bankDecisionPending = false;
    ctx.transport.jobs.Stop(table::kTurnCountdownSlot);
    HideClock(ctx);
}

void AnNiu_Click(table::Context& ctx, int k) {
    if (k == kStartButton) {
        StartOrContinue(ctx);
        return;
    }
    if (k < 0 || k >= table::kButtons || ctx.table.buttonLocked[k]) return;
    switch (k) {
        case kHideButton:
            HideGame(ctx);
            break;
        case kScoreButton: {
            ui::Window& score = ui::SideWindow(ctx.scene, QStringLiteral("Score"));
            // The board shows the last game saved, filled from the history before it opens.
            if (!score.visible()) side::LoadHistory(ctx, ctx.table.gameNumber);
            Toggle(score);
            break;
        }
        case kLeaderboardButton:
            Hide(ctx, "Score");
            Toggle(ui::SideWindow(ctx.scene, QStringLiteral("Hero")));
            break;
        case kHelpButton:
            OpenHelp(ctx);
            break;
        case kExitButton:
            session::ToggleExitWindow(ctx);
            break;
        default:
            break;  // 0 and 1 belong to the chat, 3 to the sound settings
    }
}

void Pic1_KeyDown(table::Context& ctx, int key) {
    if (key == kEscKey) session::ToggleExitWindow(ctx);
    if (key == kHotKey) HotKeyAction(ctx);
    TrackChatKeys(ctx, key);
}

void Pic2_KeyDown(table::Context& ctx, int key) {
    if (key == kHotKey) HotKeyAction(ctx);
}

void HotKeyAction(table::Context& ctx) {
    table::TableState& table = ctx.table;
    table.hotKeyPressed = true;
    Hide(ctx, "Information");
    Hide(ctx, "Talk");
    Hide(ctx, "huifu");
    settings::UnloadSettings(ctx);
    Hide(ctx, "frmExit");
    CloseLeaderboard(ctx);
    Hide(ctx, "Score");
    table.autoPlay = true;
    table.turnLength = 0;
    table.hiddenByHotKey = true;
    ctx.main().SetState(ui::WindowState::Minimized);
    ctx.lobby.Minimize();
}

}  // namespace kestra::rules
