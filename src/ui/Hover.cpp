/*
 * Lights table pictures under the mouse and puts them back when it leaves. Each Over function
 * checks the element's flag in HoverFlags, sets it, and loads the lit picture with one SetSprite,
 * so repeated moves over a lit element load nothing. The matching reset walks its group and loads
 * the normal picture only where a flag is set, clearing it. The banker's two choices keep no flag.
 */
#include "ui/Hover.h"

#include "ui/SetSprite.h"

namespace kestra::ui {

namespace {

// Picture ids for imgqieguo(0) and imgqieguo(1), normal and lit; with no flag, the lit picture
// loads on every move over them.
constexpr int kGiveUpNormal = 810, kGiveUpLit = 811, kKeepNormal = 812, kKeepLit = 813;
constexpr int kPhraseNormal[] = {506, 507}, kPhraseLit[] = {508, 509};

bool InRange(int i, std::size_t n) {
    return i >= 0 && static_cast<std::size_t>(i) < n;
}

// Keypad slots: digits 0..9 are normal at k and lit at k+10; keys 10 and 11 are normal at 20, 21
// and lit at 22, 23. Key 3 is lit from slot 13; key 10 from slot 22.
int KeyNormal(const SpriteTables& s, int k) {
    return s.keypad[k <= 9 ? k : k + 10];
}
int KeyLit(const SpriteTables& s, int k) {
    return s.keypad[k <= 9 ? k + 10 : k + 12];
}

void Load(const HoverTarget& t, const char* name, int index, int id) {
    SetSprite(t.main.At(name, index), id, t.store);
}

}  // namespace

bool ShowsContinue(int gameNumber, bool startPending) {
    return !(gameNumber < 1 && startPending);
}

void OverRowButton(const HoverTarget& t, int k, bool continuing) {
    // An index out of range, or a button already lit, returns without loading anything.
    if (!InRange(k, t.flags.button.size()) || t.flags.button[k]) return;
    t.flags.button[k] = true;
    Load(t, "AnNiu", k, t.sprites.ButtonHighlighted(k, continuing));
}

void OverStakeButton(const HoverTarget& t, int j) {
    // confirm holds pairs, normal at 2j and lit at 2j+1, so j must stay below half its size.
    if (!InRange(j, t.sprites.confirm.size() / 2) || t.flags.stakeButton[j]) return;
    t.flags.stakeButton[j] = true;
    Load(t, "Operation", j, t.sprites.confirm[2 * j + 1]);
}

void OverKey(const HoverTarget& t, int k) {
    if (!InRange(k, t.flags.keypad.size()) || t.flags.keypad[k]) return;
    t.flags.keypad[k] = true;
    Load(t, "ImgNum", k, KeyLit(t.sprites, k));
}

void OverBankerChoice(const HoverTarget& t, int i) {
    if (i == 0) Load(t, "imgqieguo", 0, kGiveUpLit);
    if (i == 1) Load(t, "imgqieguo", 1, kKeepLit);
}

void OverPhrase(const HoverTarget& t, int phrase) {
    // Any phrase other than 1 or 2 gets no flag and returns, which keeps phrase - 1 a valid index.
    bool* flag = phrase == 1 ? &t.flags.phrase1 : phrase == 2 ? &t.flags.phrase2 : nullptr;
    if (!flag || *flag) return;
    *flag = true;
    Load(t, phrase == 1 ? "imgword1" : "imgword2", -1, kPhraseLit[phrase - 1]);
}

void OverLocationStrip(const HoverTarget& t) {
    if (t.flags.phrase1) {
        t.flags.phrase1 = false;
        Load(t, "imgword1", -1, kPhraseNormal[0]);
    }
    if (t.flags.phrase2) {
        t.flags.phrase2 = false;
        Load(t, "imgword2", -1, kPhraseNormal[1]);
    }
}

void ResetRowButtons(const HoverTarget& t, bool continuing) {
    for (int k = 0; k < kRowButtons; ++k) {
        if (!t.flags.button[k]) continue;
        t.flags.button[k] = false;
        Load(t, "AnNiu", k, t.sprites.ButtonNormal(k, continuing));
    }
}

void ResetStakeButtons(const HoverTarget& t) {
    for (int j = 0; j < kStakeButtons; ++j) {
        if (!t.flags.stakeButton[j]) continue;
        t.flags.stakeButton[j] = false;
        // Only 0..2 are ever lit; element 3 has no pictures in the table and is left alone.
        if (2 * j < static_cast<int>(t.sprites.confirm.size()))
            Load(t, "Operation", j, t.sprites.confirm[2 * static_cast<std::size_t>(j)]);
    }
}

void ResetKeypad(const HoverTarget& t) {
    for (int k = 0; k < kKeypadKeys; ++k) {
        if (!t.flags.keypad[k]) continue;
        t.flags.keypad[k] = false;
        Load(t, "ImgNum", k, KeyNormal(t.sprites, k));
    }
}

void ResetBankerChoice(const HoverTarget& t) {
    Load(t, "imgqieguo", 0, kGiveUpNormal);
    Load(t, "imgqieguo", 1, kKeepNormal);
}

}  // namespace kestra::ui
