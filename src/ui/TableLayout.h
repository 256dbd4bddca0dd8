#pragma once
// Start-up places the table's elements in table units (scaled once, by PlaceScaled), creates
// the array elements the design holds only once, and gives the buttons and keys their pictures.

#include "platform/SpriteStore.h"
#include "ui/FitWindow.h"
#include "ui/HoverFlags.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::ui {

struct LayoutInputs {
    const TableFit& fit;
    const SpriteTables& sprites;
    const platform::SpriteStore& store;
};

// Seats, the button row, the keypad, the seat labels, the location strip, the ready marks, the
// wall and the stake labels. Clears the hover flags of the buttons and keys.
void LayOutSeats(Window& main, const LayoutInputs& in, HoverFlags& hover);

// The clock, the stake buttons, bubbles and hand labels, the message lines, chat, logo and the
// information panel. Clears the stake buttons' hover flags.
void LayOutPanels(Window& main, const LayoutInputs& in, HoverFlags& hover);

}  // namespace kestra::ui
