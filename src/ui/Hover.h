#pragma once
// Table pictures that light up under the mouse and go back when it leaves for the bare table
// or a bar. Every picture change is one SetSprite; the flags keep repeated moves over a lit
// element from loading it again.

#include "platform/SpriteStore.h"
#include "ui/HoverFlags.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::ui {

// What the hover swaps work on.
struct HoverTarget {
    Window& main;
    HoverFlags& flags;
    const SpriteTables& sprites;
    const platform::SpriteStore& store;
};

// The start/continue button reads start only before the first settled game of a sitting, while
// the player has not pressed it yet.
bool ShowsContinue(int gameNumber, bool startPending);

// The mouse moved over AnNiu(k), Operation(j), ImgNum(k), imgqieguo(i), imgword1/imgword2
// (phrase 1 or 2) or the location strip under them.
void OverRowButton(const HoverTarget& t, int k, bool continuing);
void OverStakeButton(const HoverTarget& t, int j);
void OverKey(const HoverTarget& t, int k);
void OverBankerChoice(const HoverTarget& t, int i);
void OverPhrase(const HoverTarget& t, int phrase);
void OverLocationStrip(const HoverTarget& t);

// The resets: every lit element of the group back to its normal picture.
void ResetRowButtons(const HoverTarget& t, bool continuing);
void ResetStakeButtons(const HoverTarget& t);
void ResetKeypad(const HoverTarget& t);
// The banker's decision buttons have no flag: both normal pictures load on every call.
void ResetBankerChoice(const HoverTarget& t);

}  // namespace kestra::ui
