#pragma once
// The stake keypad and the two stake buttons: what the player stakes in a hand.

#include "client/Context.h"

namespace kestra::rules {

// Keypad key k: digits 0..9, 10 the max key, 11 the reset key.
void ImgNum_Click(client::Context& ctx, int k);
// Stake button i: 1 confirms the typed stake, 2 takes the whole bank.
void Operation_Click(client::Context& ctx, int i);

}  // namespace kestra::rules
