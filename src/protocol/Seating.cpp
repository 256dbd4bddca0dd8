/*
 * Fills the table as player frames arrive, placing each seat at a position relative to the local
 * seat. OnPlayerInfo rejects an account already shown and records the player. It sets the ready
 * mark by coin tier and prepares the table once positions 1 to 3 are ready or four players are
 * counted. OnReady shows marks by account and repeats the ready check. Both share ctx.table's
 * seats, players, playerCount, infoArrivals and tablePrepared; OnPlayerInfo calls AssignVoices on
 * the third arrival.
 */
#include "protocol/Seating.h"

#include "protocol/PlayerInfo.h"
#include "table/RoundReset.h"
#include "table/Seats.h"
#include "table/SystemLines.h"
#include "text/Amount.h"
#include "ui/SetSprite.h"
#include "ui/SideWindows.h"

namespace kestra::protocol {

using table::ClearRoundState;
using table::kPositions;
using table::PlayerInfo;
using table::ResetTableDisplay;
using table::SeatToPosition;
using table::TableState;

namespace {

// Ready-mark tiers by coins: below 20000 is entry 0, 20000 to 59999 is entry 1, and 60000 and up
// is entry 2, so 45000 coins gives entry 1.
constexpr double kSilverTier = 20000;
constexpr double kGoldTier = 60000;
constexpr int kVoices = 4;
constexpr const char* kVoiceSet = "27";
constexpr const char* kVoiceNumbers[kVoices] = {"10", "20", "30", "40"};

int ReadyEntry(double coins) {
    if (coins < kSilverTier) return 0;
    return coins < kGoldTier ? 1 : 2;
}

// Only positions 1 to 3 count: the local player's own mark neither holds back nor triggers
// preparing the table.
bool OthersReady(table::Context& ctx) {
    ui::Window& w = ctx.main();
    return w.At("OK", 1).visible() && w.At("OK", 2).visible() && w.At("OK", 3).visible();
}

// Setting tablePrepared keeps OnPlayerInfo's full-table branch from preparing again or showing its
// start line.
void PrepareTable(table::Context& ctx) {
    ResetTableDisplay(ctx);
    ClearRoundState(ctx);
    ctx.table.tablePrepared = true;
}

// The account is shown at another position already.
bool IsDuplicate(table::Context& ctx, const QByteArray& account) {
    // Only positions that show a name caption are compared, on the raw account bytes.
    for (int f = 0; f < kPositions; ++f)
        if (!ctx.main().At("Nid", f).caption().isEmpty() && ctx.table.seats[f].name == account)
            return true;
    return false;
}

void ShowPlayer(table::Context& ctx, int pos, int face) {
    const PlayerInfo& info = ctx.table.players[pos];
    ui::Window& w = ctx.main();
    const int portrait = ctx.sprites.avatars[static_cast<std::size_t>(face)];
    ui::SetSprite(w.At("Tou", pos), portrait, ctx.platform.sprites);
    w.At("Nid", pos).SetCaption("[" + info.title + "] " + info.name);
    w.At("Cash", pos).SetCaption(text::FormatAmount(info.coins) + QString::fromUtf8(kCoinsSuffix));
    w.At("Level", pos).SetCaption(info.levelName);
    for (const char* label : {"Nid", "Cash", "Level"}) w.At(label, pos).BringToFront();
    // The score board and the leaderboard name the same players.
    for (const char* board : {"Score", "Hero"}) {
        ui::Window& side = ui::SideWindow(ctx.scene, QString::fromLatin1(board));
        side.At("ID", pos).SetCaption(info.name);
        ui::SetSprite(side.At("Tou", pos), portrait, ctx.platform.sprites);
    }
}

void TableBecameFull(table::Context& ctx) {
    ctx.main().SetState(ui::WindowState::Normal);
    ctx.lobby.Minimize();
    ctx.main().RaiseOnce();
}

}  // namespace

void OnPlayerInfo(table::Context& ctx, const codec::PlayerArrival& arrival) {
    TableState& table = ctx.table;
    const QByteArray& account = arrival.account;
    // Every arrival is counted, duplicates included, before anything is checked.
    ++table.infoArrivals;
    // The first arrival fixes the local seat from the sender's seat; this must happen before any
    // position is worked out.
    if (table.MySeat() == 0) table.SetMySeat(static_cast<std::uint8_t>(arrival.senderSeat));
    const int seat = arrival.seat;
    const int pos = SeatToPosition(seat, table.MySeat());
    if (pos == 0) table.buttonLocked[2] = false;
    if (IsDuplicate(ctx, account)) {
        ctx.platform.dialogs.ShowMessage(QString::fromUtf8(kDuplicateSeatText), QString());
        return;
    }
    // Duplicates never reach this count; the fourth counted player brings the table window up.
    if (++table.playerCount == kPositions) TableBecameFull(ctx);
    table.seats[pos].name = account;
    if (pos != 0) table.seats[pos].seat = static_cast<std::uint8_t>(seat);
    table.players[pos] = arrival.info;

    ui::Control& ready = ctx.main().At("OK", pos);
    // The mark's sprite is set for every arrival, but the mark is only shown when the arrival says
    // ready.
    ui::SetSprite(ready, ctx.sprites.ready[ReadyEntry(table.players[pos].coins)],
                  ctx.platform.sprites);
    if (arrival.ready) {
        ready.SetVisible(true);
        ready.BringToFront();
    }
    if (OthersReady(ctx)) PrepareTable(ctx);

    ShowPlayer(ctx, pos, FaceNumber(table.players[pos].face, table.players[pos].sex));
    // A full table not already prepared by the ready check above is prepared here and announces
    // the start.
    if (table.playerCount == kPositions && !table.tablePrepared) {
        PrepareTable(ctx);
        table::ShowOnlyLine(table::Sysmsg(ctx.main(), 0), QString::fromUtf8(kGameStartsLine));
    }
    // Voices are assigned once, on the third arrival; raising the count to 4 keeps later arrivals
    // from matching again.
    if (table.infoArrivals != 3) return;
    table.infoArrivals = 4;
    AssignVoices(ctx);
}

void AssignVoices(table::Context& ctx) {
    TableState& table = ctx.table;
    table.buttonLocked[5] = table.buttonLocked[6] = false;
    bool taken[2][kVoices] = {};  // [female, male]
    ctx.platform.random.Reseed(static_cast<std::uint32_t>(ctx.platform.clock.TimeOfDayMs()));
    for (int g = 0; g < kPositions; ++g) {
        PlayerInfo& info = table.players[g];
        // Players with any other sex value get no new voice but still pass on the voice number
        // they had.
        if (info.sex == 0 || info.sex == 1) {
            bool* voices = taken[info.sex];
            int j = ctx.platform.random.Below(kVoices);
            // A taken voice falls back to the lowest free one; with four positions at most four
            // players share a sex, so a free voice is always found.
            if (voices[j]) {
                for (int free = 0; free < kVoices; ++free) {
                    if (!voices[free]) {
                        j = free;
                        break;
                    }
                }
            }
            voices[j] = true;
            info.voiceSet = QString::fromLatin1(kVoiceSet);
            info.voiceNumber = QString::fromLatin1(kVoiceNumbers[j]);
        }
        table.seatVoice[g] = info.voiceNumber;
        info.voiceKind = info.sex != 0 ? 3 : 2;
    }
}

void OnReady(table::Context& ctx, const codec::ReadyMark& mark) {
    // A mark that is not ready hides nothing, but the others-ready check below still runs.
    if (mark.ready) {
        const QByteArray& account = mark.account;
        for (int g = 0; g < kPositions; ++g) {
            if (ctx.main().At("Nid", g).caption().isEmpty() || ctx.table.seats[g].name != account)
                continue;
            ctx.main().At("OK", g).SetVisible(true);
            ctx.main().At("OK", g).BringToFront();
        }
    }
    if (OthersReady(ctx)) PrepareTable(ctx);
}

void ClearPosition(table::Context& ctx, int position) {
    ui::Window& w = ctx.main();
    w.At("OK", position).SetVisible(false);
    w.At("Tou", position).SetSprite(-1);
    for (const char* label : {"Nid", "Cash", "Level"}) w.At(label, position).SetCaption(QString());
    ctx.table.seats[position].name.clear();
    ctx.table.players[position] = {};
}

}  // namespace kestra::protocol
