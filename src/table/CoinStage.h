/*
 * Builds a new ui::CoinStage on each call from the main window, the sprite tables, the platform's
 * sprites, random source and loop, the table's scale, the table's coin counters and the given
 * sound.
 */
#pragma once
// The coin flights' stage for this table.

#include "services/Sound.h"
#include "table/Context.h"
#include "ui/Coins.h"

namespace kestra::table {

inline ui::CoinStage CoinStageOf(Context& ctx, services::Sound& sound) {
    return {ctx.main(),
            ctx.sprites,
            ctx.platform.sprites,
            ctx.platform.random,
            ctx.platform.loop,
            ctx.fit.scale,
            ctx.table.coinSprites,
            ctx.table.overflowBatch,
            sound};
}

}  // namespace kestra::table
