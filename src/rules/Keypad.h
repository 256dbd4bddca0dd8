#pragma once
// The stake keypad and the two stake buttons: what the player stakes in a hand.

#include "services/Sound.h"
#include "table/Context.h"
#include "ui/HoverFlags.h"

namespace kestra::rules {

// Keypad key k: digits 0..9, 10 the max key, 11 the reset key.
void ImgNum_Click(table::Context& ctx, int k);
// Stake button i: 1 confirms the typed stake, 2 takes the whole bank.
void Operation_Click(table::Context& ctx, ui::HoverFlags& hover, services::Sound& sound, int i);

}  // namespace kestra::rules
