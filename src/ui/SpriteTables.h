#pragma once
// Sprite ids picked by index: button pictures, keypad keys, coins and portraits, chosen once
// for the full-size or the reduced table.

#include <array>

namespace kestra::ui {

struct SpriteTables {
    std::array<int, 20> buttons{};
    std::array<int, 24> keypad{};
    std::array<int, 8> dialogButtons{};
    std::array<int, 6> confirm{};
    std::array<int, 20> avatars{};
    std::array<int, 4> ready{};
    std::array<int, 20> coins5{}, coins10{}, coins20{}, coins50{}, coins100{};
    int coin1 = 0;
    int coin500 = 0;

    // The normal (highlighted) picture of button k of the AnNiu row; button 2 shows start,
    // or continue when continuing is set.
    int ButtonNormal(int k, bool continuing = false) const;
    int ButtonHighlighted(int k, bool continuing = false) const;
};

// "Button image n" in the game's wording is entry n of the button table.
SpriteTables BuildSpriteTables(bool fullSize);

}  // namespace kestra::ui
