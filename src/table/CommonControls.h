#pragma once
// The controls that every received frame and every display reset bring back: the button row,
// the two phrase buttons and the chat-log toggle. Looked up once, since every frame touches
// them.

#include <array>

#include "ui/Scene.h"

namespace kestra::table {

class CommonControls {
public:
    explicit CommonControls(ui::Window& main) : main_(main) {}

    // Shows AnNiu(0..8) and brings each to the front; enables imgword1, imgword2 and Lbchat
    // and brings them to the front.
    void Show();

private:
    static constexpr int kButtons = 9;
    ui::Window& main_;
    std::array<ui::Control*, kButtons + 3> controls_{};
};

}  // namespace kestra::table
