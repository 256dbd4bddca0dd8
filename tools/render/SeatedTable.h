#pragma once
// A table as it looks in the middle of a hand, built through the real start-up layout: four
// players with portraits, names and coins, the wall with the first hand dealt, the keypad and
// stake buttons offered, the clock running and coins in the pool. For pictures and benchmarks.

#include "platform/Screen.h"
#include "platform/SpriteStore.h"
#include "ui/FitWindow.h"
#include "ui/HoverFlags.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::render {

struct SeatedTable {
    ui::Scene scene;
    ui::TableFit fit;
    ui::SpriteTables sprites;
    ui::HoverFlags hover;
};

// Lays the table out for a screen and seats it; `coins` coins lie in the pool.
void BuildSeatedTable(SeatedTable& table, platform::ScreenSize screen,
                      const platform::SpriteStore& store, int coins);

}  // namespace kestra::render
