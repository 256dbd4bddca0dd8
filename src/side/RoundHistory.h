#pragma once
// The round history: the score board's eight lists of every game settled at this table, kept
// in "\info.mw" among the client's own files (one section per game) so that earlier games can
// be shown again. The file is deleted when the table is left or lost. A write that fails is
// logged, and the table's history goes on in memory.

#include "table/Context.h"

namespace kestra::side {

// Writes the score board's lists State(0..7) as the section of game `game`.
void SaveHistory(table::Context& ctx, int game);
// Fills State(0..7) from the section of game `game`. Game 0 (no game chosen) loads nothing; a
// missing file, section or count stops the load, and the lists from there on keep their lines.
void LoadHistory(table::Context& ctx, int game);

}  // namespace kestra::side
