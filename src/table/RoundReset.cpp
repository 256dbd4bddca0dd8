/*
 * Resets come in layers: ResetTableDisplay empties what the table shows, ClearRoundState forgets
 * the round, and ClearRoundStateAtStart also empties the transport's queues.
 */
#include "table/RoundReset.h"

#include "table/TableClock.h"

namespace kestra::table {

void ResetTableDisplay(table::Context& ctx) {
    ctx.common.Show();
    ui::Window& w = ctx.main();
    for (int p = 0; p < kPositions; ++p) {
        w.At("Speak", p).SetVisible(false);
        w.At("speak2", p).SetVisible(false);
        w.At("result", p).SetVisible(false);
    }
    // The Talk window may not exist; when FindWindow finds nothing, there is nothing to hide.
    if (ui::Window* talk = ctx.scene.FindWindow("Talk")) talk->SetVisible(false);
    for (int j = 0; j < 3; ++j) w.At("Operation", j).SetVisible(false);
    HideClock(ctx);
    ctx.table.reconnectAttempts = 0;
    ctx.table.reconnectCountdown = 0;
    for (const char* label : {"lblYZcoin", "lblCaiChi", "lblMax", "lblTiaoShu", "Cash_other1",
                              "Cash_other2", "Cash_other3"})
        w.At(label).SetCaption(QString());
    // Value-initialising clears both tile codes, both wall indices and the dealt flag.
    ctx.table.myTiles = {};
    ctx.table.bankDecisionPending = false;
}

void ClearRoundState(table::Context& ctx) {
    ctx.table.infoArrivals = 0;
    ctx.table.inGame = false;
}

void ClearRoundStateAtStart(table::Context& ctx) {
    ClearRoundState(ctx);
    // Whole frames only: a frame half received stays, or every later frame would be cut
    // in the wrong place.
    ctx.transport.sendRing.Clear();
    ctx.transport.recvRing.DropWholeFrames();
}

}  // namespace kestra::table
