/*
 * Builds the sprite id tables for the full-size or the reduced table. It also maps the AnNiu row's
 * button numbers to the button table, where each button's normal entry is followed by its
 * highlighted one.
 */
#include "ui/SpriteTables.h"

namespace kestra::ui {

namespace {

// Fills the table with consecutive ids from first: 601 gives 601, 602, 603 and so on.
template <std::size_t N>
void FillFrom(std::array<int, N>& table, int first) {
    for (std::size_t i = 0; i < N; ++i) table[i] = first + static_cast<int>(i);
}

// Buttons 0 and 1 map to entries 0 and 2, and button 2 to 4 (start) or 6 (continue). From button 3
// on, the continue pair is skipped: button 3 maps to 8 and button 8 to 18.
int ButtonEntry(int k, bool continuing) {
    if (k < 2) return 2 * k;
    if (k == 2) return continuing ? 6 : 4;
    return 2 * k + 2;
}

}  // namespace

int SpriteTables::ButtonNormal(int k, bool continuing) const {
    // at() throws past entry 19; button 9 would ask for entry 20.
    return buttons.at(static_cast<std::size_t>(ButtonEntry(k, continuing)));
}

int SpriteTables::ButtonHighlighted(int k, bool continuing) const {
    return buttons.at(static_cast<std::size_t>(ButtonEntry(k, continuing)) + 1);
}

SpriteTables BuildSpriteTables(bool fullSize) {
    SpriteTables t;
    // Entries 0..19 take ids 220..239, and entries 20..23 take ids 210..213.
    for (int i = 0; i < 24; ++i) t.keypad[i] = i < 20 ? 220 + i : 210 + (i - 20);
    // The send button (entries 0 and 1) has no small version.
    for (int i = 0; i < 20; ++i) t.buttons[i] = (fullSize || i < 2) ? 150 + i : 281 + i;
    FillFrom(t.dialogButtons, 170);
    t.confirm = {590, 592, 590, 592, 520, 522};
    // Each coin table's reduced ids start 20 above its full-size ids, just past the 20 full-size
    // ones.
    FillFrom(t.coins5, fullSize ? 601 : 621);
    FillFrom(t.coins10, fullSize ? 641 : 661);
    FillFrom(t.coins20, fullSize ? 681 : 701);
    FillFrom(t.coins50, fullSize ? 721 : 741);
    FillFrom(t.coins100, fullSize ? 761 : 781);
    t.coin1 = fullSize ? 803 : 804;
    t.coin500 = fullSize ? 805 : 806;
    FillFrom(t.avatars, 240);
    t.ready = {280, 281, 282, 280};
    return t;
}

}  // namespace kestra::ui
