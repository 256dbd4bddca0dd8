/*
 * Lays out the table's seats at start-up. Each helper creates the array elements above 0 through
 * CreateElement, places every element in table units with PlaceScaled, and gives buttons and keys
 * their sprites. Because CreateElement raises every new element, the fixed call order in
 * LayOutSeats also sets the stacking. The hover flags of row buttons and keypad keys are cleared
 * as they are placed.
 */
#include "ui/TableLayout.h"

#include "ui/LayoutValues.h"
#include "ui/SetSprite.h"
#include "ui/TableDesign.h"
#include "ui/TableUnits.h"

namespace kestra::ui {

namespace lv = layout;

namespace {

// Element 0 is the player's own portrait. The three other seats are copied from it and share one
// top and size at their own lefts.
void PlacePortraits(Window& main, const TableFit& fit) {
    Control& mine = main.At("Tou", 0);
    const Rect& r = lv::kMyPortrait;
    PlaceScaled(mine, fit, {r.left, r.top, r.width, r.height});
    mine.BringToFront();
    for (int p = 1; p <= 3; ++p) {
        Control& other = CreateElement(main, "Tou", p);
        PlaceScaled(other, fit,
                    {lv::kOtherPortraitLefts[p - 1], lv::kOtherPortraitTop, lv::kOtherPortraitWidth,
                     lv::kOtherPortraitHeight});
        other.SetVisible(true);
        other.BringToFront();
    }
}

// Send alone on the left, then two rows of four: chat, start, settings, hide / scores,
// history, rules, exit.
lv::Spot ButtonSpot(int k) {
    // Button 6 gives column 1, row 1: one button step right of and one row step below the first
    // row button.
    if (k == 0) return lv::kSendButton;
    const int column = (k - 1) % 4, row = (k - 1) / 4;
    return {lv::kFirstRowButton.left + lv::kButtonStep * column,
            lv::kFirstRowButton.top + lv::kButtonRowStep * row};
}

void PlaceButtonRow(Window& main, const LayoutInputs& in, HoverFlags& hover) {
    // Elements 1 and up must exist before the loop below reaches every index through At.
    for (int k = 1; k < kRowButtons; ++k) CreateElement(main, "AnNiu", k).SetVisible(true);
    for (int k = 0; k < kRowButtons; ++k) {
        hover.button[k] = false;
        Control& button = main.At("AnNiu", k);
        const lv::Spot at = ButtonSpot(k);
        PlaceScaled(button, in.fit,
                    {at.left, at.top, k == 0 ? lv::kSendButtonWidth : lv::kRowButtonWidth,
                     lv::kButtonHeight});
        // SetSprite runs after PlaceScaled, so a non-stretching button ends at the sprite's pixel
        // size. An id the store lacks keeps the scaled size.
        SetSprite(button, in.sprites.ButtonNormal(k), in.store);
    }
}

void PlaceSeatLabels(Window& main, const TableFit& fit) {
    const char* names[] = {"Nid", "Cash", "Level"};
    for (int row = 0; row < 3; ++row) {
        // Seat 0 keeps the designed element, and seats 1..3 are copies of it.
        PlaceScaled(main.At(names[row], 0), fit, {lv::kMyLabelsLeft, lv::kMyLabelTops[row]});
        for (int p = 1; p <= 3; ++p) {
            Control& label = CreateElement(main, names[row], p);
            label.SetVisible(true);
            PlaceScaled(label, fit, {lv::kOtherLabelLefts[p - 1], lv::kOtherLabelTops[row]});
            // On the reduced table, the Cash and Level copies (rows 1 and 2) get the smaller font,
            // while Nid keeps the copied one.
            if (!fit.fullSize() && row > 0) label.SetFontSize(lv::kReducedSeatFont);
        }
    }
    // Seat 0's Level shrinks as well, but its Cash keeps the design font.
    if (!fit.fullSize()) main.At("Level", 0).SetFontSize(lv::kReducedSeatFont);
}

lv::Spot KeySpot(int key) {
    // Digits 1..9 form a 3x3 grid that grows upward. Key 5 gives column 1, row 1: one column step
    // right of and one row step above the first digit.
    if (key >= 1 && key <= 9) {
        const int column = (key - 1) % 3;
        const int row = (key - 1) / 3;  // 1..3 on the lowest row of digits
        return {lv::kFirstDigit.left + lv::kKeyColumnStep * column,
                lv::kFirstDigit.top - lv::kKeyRowStep * row};
    }
    // Key 0 takes bottom entry 0, and keys from 10 take entry key-9, so key 10 maps to entry 1.
    return lv::kKeyBottomRow[key == 0 ? 0 : key - 9];
}

void PlaceKeypad(Window& main, const LayoutInputs& in, HoverFlags& hover) {
    // Element 0 is sized before the copies are made from it. Positions are set in the second loop.
    PlaceScaled(main.At("ImgNum", 0), in.fit, {.width = lv::kKeyWidth, .height = lv::kKeyHeight});
    for (int k = 1; k < kKeypadKeys; ++k) {
        Control& key = CreateElement(main, "ImgNum", k);
        PlaceScaled(key, in.fit, {.width = lv::kKeyWidth, .height = lv::kKeyHeight});
        key.SetVisible(true);
    }
    for (int k = 0; k < kKeypadKeys; ++k) {
        Control& key = main.At("ImgNum", k);
        // Keys 0..9 use entries 0..9. Higher keys skip ten entries, so key 10 takes entry 20, the
        // first id filled from 210.
        SetSprite(key, in.sprites.keypad[k <= 9 ? k : k + 10], in.store);
        hover.keypad[k] = false;
        const lv::Spot at = KeySpot(k);
        PlaceScaled(key, in.fit, {at.left, at.top});
    }
}

void PlaceLocationStrip(Window& main, const TableFit& fit) {
    Control& location = main.At("Location");
    PlaceScaled(location, fit, {lv::kLocation.left, lv::kLocation.top});
    location.BringToFront();
    const Rect* phrases[] = {&lv::kPhrase1, &lv::kPhrase2};
    const char* names[] = {"imgword1", "imgword2"};
    for (int i = 0; i < 2; ++i) {
        const Rect& r = *phrases[i];
        PlaceScaled(main.At(names[i]), fit, {r.left, r.top, r.width, r.height});
    }
    Control& strip = main.At("imgLocation");
    // With stretch on, a later SetSprite leaves the strip's placed size alone.
    strip.SetStretch(true);
    const Rect& s = lv::kLocationStrip;
    PlaceScaled(strip, fit, {s.left, s.top, s.width, s.height});
}

void PlaceReadyMarks(Window& main, const TableFit& fit) {
    // CreateElement hides marks 1..3, and the loop hides mark 0 as well.
    for (int p = 1; p <= 3; ++p) CreateElement(main, "OK", p);
    for (int p = 0; p <= 3; ++p) {
        Control& mark = main.At("OK", p);
        mark.SetVisible(false);
        PlaceScaled(mark, fit, {lv::kReadyMarks[p].left, lv::kReadyMarks[p].top});
    }
}

void CreateWallAndStakeLabels(Window& main, const TableFit& fit) {
    // Wall tiles and the speak2 and result elements are only created here, hidden with element 0's
    // look; this function does not place them.
    for (int i = 1; i < lv::kWallTiles; ++i) CreateElement(main, "back_kst", i);
    for (int p = 1; p <= 3; ++p) {
        CreateElement(main, "speak2", p);
        CreateElement(main, "result", p);
    }
    for (int p = 1; p <= 3; ++p) {
        const double left = lv::kStakeFrameLefts[p - 1];
        // Each seat's stake frame and label share one left and differ only in top. The seat number
        // is part of the name, not an index.
        PlaceScaled(main.At(QStringLiteral("ImageCash_%1").arg(p)), fit,
                    {left, lv::kStakeFrameTop});
        PlaceScaled(main.At(QStringLiteral("Cash_other%1").arg(p)), fit,
                    {left, lv::kStakeLabelTop});
    }
}

}  // namespace

// Each CreateElement raises its element, so groups made later (ready marks, wall) stack above
// earlier ones (portraits, buttons).
void LayOutSeats(Window& main, const LayoutInputs& in, HoverFlags& hover) {
    // Both imgqieguo elements must exist in the design; they are hidden before anything is
    // created.
    main.At("imgqieguo", 0).SetVisible(false);
    main.At("imgqieguo", 1).SetVisible(false);
    PlacePortraits(main, in.fit);
    PlaceButtonRow(main, in, hover);
    PlaceSeatLabels(main, in.fit);
    PlaceKeypad(main, in, hover);
    PlaceLocationStrip(main, in.fit);
    PlaceReadyMarks(main, in.fit);
    CreateWallAndStakeLabels(main, in.fit);
    main.At("Label13").SetVisible(false);
}

}  // namespace kestra::ui
