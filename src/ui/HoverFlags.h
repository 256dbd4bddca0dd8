#pragma once
// Which table pictures are lit under the mouse, and whether the window chrome shows its
// normal pictures. The flags keep repeated mouse moves over a lit element from reloading it.

#include <array>

namespace kestra::ui {

inline constexpr int kRowButtons = 9;    // AnNiu(0..8)
inline constexpr int kStakeButtons = 4;  // Operation(0..3); only 0..2 exist
inline constexpr int kKeypadKeys = 12;   // ImgNum(0..11)

struct HoverFlags {
    bool chromeNormal = true;
    std::array<bool, kRowButtons> button{};
    std::array<bool, kStakeButtons> stakeButton{};
    std::array<bool, kKeypadKeys> keypad{};
    bool phrase1 = false;
    bool phrase2 = false;
};

}  // namespace kestra::ui
