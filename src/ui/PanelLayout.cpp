/*
 * Lays out the main window's table panels: the clock, the stake buttons, the speech bubbles with
 * their marks and hand labels, the message lines, the chat box and logo, and the information
 * panel. Each helper reads positions from the layout constants and places controls through
 * PlaceScaled with the shared TableFit. fit.fullSize() chooses between the full and reduced
 * positions, fonts and stretch settings. Many controls are placed from the corner or size of
 * another control, so within a helper that control must be final first. The stake helper also
 * creates two buttons and clears their hover flags.
 */
#include "ui/LayoutValues.h"
#include "ui/SetSprite.h"
#include "ui/TableDesign.h"
#include "ui/TableLayout.h"
#include "ui/TableUnits.h"

namespace kestra::ui {

namespace lv = layout;

namespace {

// Pixels of a control's corner, to place another control relative to it.
Rect At(const Control& c) {
    return {c.left(), c.top(), 0, 0};
}
// Below gives the point under the control's bottom-left corner (top plus height), with zero size
// as in At, for use as the origin of a PlaceScaled call.
Rect Below(const Control& c) {
    return {c.left(), c.top() + c.height(), 0, 0};
}

void PlaceClock(Window& main, const TableFit& fit) {
    Control& clock = main.At("Time_Img");
    const Rect& r = lv::kClock;
    PlaceScaled(clock, fit, {r.left, r.top, r.width, r.height});
    Control& digits = main.At("Number");
    // The digits are placed from the clock's corner, so the clock has to be placed before them.
    PlaceScaled(digits, fit,
                {lv::kClockDigitsOffset.left, lv::kClockDigitsOffset.top, lv::kClockDigitsSize,
                 lv::kClockDigitsSize},
                At(clock));
    // At reduced size the digits get a smaller font, then a second PlaceScaled that gives only
    // .left and passes a horizontal nudge as the origin.
    if (!fit.fullSize()) {
        digits.SetFontSize(lv::kReducedClockDigitsFont);
        PlaceScaled(digits, fit, {.left = lv::kReducedClockDigitsFrom},
                    {lv::kReducedClockDigitsNudge, 0, 0, 0});
    }
}

void PlaceStakeButtons(Window& main, const LayoutInputs& in, HoverFlags& hover) {
    Control& first = main.At("Operation", 0);
    PlaceScaled(first, in.fit,
                {in.fit.fullSize() ? lv::kStakeButtonLeftFull : lv::kStakeButtonLeftReduced,
                 lv::kStakeButtonTop});
    SetSprite(first, in.sprites.confirm[0], in.store);
    // Only Operation(0) exists beforehand; buttons 1 and 2 are created here and start disabled and
    // hidden.
    for (int j = 1; j <= 2; ++j) {
        Control& button = CreateElement(main, "Operation", j);
        hover.stakeButton[j] = false;
        PlaceScaled(button, in.fit,
                    {.width = lv::kStakeButtonWidth, .height = lv::kStakeButtonHeight});
        // The sprite index is 2*j, so button 1 takes confirm[2] and button 2 confirm[4], while
        // Operation(0) takes confirm[0].
        SetSprite(button, in.sprites.confirm[2 * static_cast<std::size_t>(j)], in.store);
        // Operation(0) keeps its own (unscaled) size; the step between the buttons is that
        // width times the scale plus a tenth, so 66 apart at full size.
        const double step = first.width() * (in.fit.scale + lv::kStakeButtonSpread);
        // Each button steps from the left of the one before it, which has just been moved, so j
        // must rise. If Operation(0) is at left L, the buttons land at L+step and L+2*step, all on
        // Operation(0)'s top.
        button.Move(main.At("Operation", j - 1).left() + step, first.top());
        button.SetEnabled(false);
        button.SetVisible(false);
    }
    hover.stakeButton[0] = false;
}

void PlaceBubbles(Window& main, const TableFit& fit) {
    for (int p = 0; p <= 3; ++p) {
        Control& bubble = main.At("Speak", p);
        bubble.SetVisible(false);
        // Seat 2 is skipped here because its bubble is moved from its portrait below.
        if (p != 2) PlaceScaled(bubble, fit, {lv::kBubbles[p].left, lv::kBubbles[p].top});
    }
    // The opposite seat's bubble hangs from its portrait, already on the surface's scale.
    const Control& face = main.At("Tou", 2);
    // The offset is the same fraction of the portrait's width and height, and Move applies it
    // without scaling.
    main.At("Speak", 2)
        .Move(face.left() + lv::kOppositeBubbleAt * face.width(),
              face.top() + lv::kOppositeBubbleAt * face.height());
    for (int p = 0; p <= 3; ++p) {
        Control& mark = main.At("speak2", p);
        mark.SetVisible(false);
        PlaceScaled(mark, fit, {lv::kBankerMarks[p].left, lv::kBankerMarks[p].top});
        Control& label = main.At("result", p);
        label.SetVisible(false);
        PlaceScaled(label, fit, {lv::kHandLabels[p].left, lv::kHandLabels[p].top});
    }
}

void PlaceMessageLines(Window& main, const TableFit& fit) {
    Control& first = main.At("Sysmsg", 0);
    Control& second = main.At("Sysmsg", 1);
    Control& toggle = main.At("Lbchat");
    const Rect& t = lv::kChatToggle;
    // At full size the first line's height and top are set directly, without scaling; at reduced
    // size both are scaled with an extra height and a top nudge.
    if (fit.fullSize()) {
        first.Resize(first.width(), lv::kMessageHeightFull);
        first.Move(first.left(), lv::kMessageTopFull);
        toggle.SetGeometry(t.left, t.top, t.width, t.height);
    } else {
        PlaceScaled(first, fit, {.height = lv::kMessageHeightReduced},
                    {0, 0, 0, lv::kMessageHeightReducedExtra});
        PlaceScaled(first, fit, {.top = lv::kMessageTopReduced},
                    {0, lv::kMessageTopReducedNudge, 0, 0});
        PlaceScaled(toggle, fit, {t.left, t.top, t.width, t.height});
    }
    // The second line copies the first line's final height and sits directly under it, so this
    // must follow the first line's placement.
    second.Resize(second.width(), first.height());
    second.Move(second.left(), first.top() + first.height());
    for (Control* line : {&first, &second}) {
        // Both lines are scaled again for left and width only, after their heights and tops are
        // settled.
        PlaceScaled(*line, fit, {.left = lv::kMessageLine.left, .width = lv::kMessageLine.width});
        line->SetVisible(true);
    }
}

void PlaceChatAndLogo(Window& main, const TableFit& fit) {
    Control& chat = main.At("Chat");
    chat.SetVisible(true);
    const Rect& c = lv::kChatBox;
    PlaceScaled(chat, fit, {c.left, c.top, c.width, c.height});
    Control& logo = main.At("Bird");
    const Rect& l = lv::kLogo;
    PlaceScaled(logo, fit, {l.left, l.top, l.width, l.height});
    logo.SetVisible(true);
    logo.BringToFront();
    Control& advert = main.At("WebBrowser1");
    PlaceScaled(advert, fit, {.width = l.width, .height = l.height});
    // The advert takes the logo's scaled size and sits inset from the logo's corner, so the logo
    // must already be placed.
    advert.Move(logo.left() + lv::kAdvertInset, logo.top() + lv::kAdvertInset);
}

void PlaceCaptionLabel(Control& label, const Control& caption, const TableFit& fit) {
    // The caption's bottom-left corner is the origin, so the label lands an indent to the right
    // and a gap below the caption.
    PlaceScaled(label, fit, {lv::kCaptionLabelIndent, lv::kCaptionLabelGap},
                {caption.left(), caption.top() + caption.height(), 0, 0});
    label.BringToFront();
}

void PlaceInformationPanel(Window& main, const TableFit& fit) {
    for (const char* name :
         {"imgcaichi", "lblCaiChi", "imgyazhu", "lblTiaoShu", "imgmax", "lblMax", "lblYZcoin"}) {
        Control& c = main.At(name);
        // Each control passes its own current width and height to PlaceScaled.
        PlaceScaled(c, fit, {.width = c.width(), .height = c.height()});
    }
    Control& frame = main.At("imgXuanZe");
    Control& typed = main.At("lblYZcoin");
    PlaceScaled(frame, fit, {lv::kStakeFrame.left, lv::kStakeFrame.top});
    typed.Move(frame.left() + lv::kTypedStakeInset, frame.top() + lv::kTypedStakeInset);

    Control& pool = main.At("imgcaichi");
    Control& stake = main.At("imgyazhu");
    Control& max = main.At("imgmax");
    Control& details = main.At("imgMingxi");
    const bool full = fit.fullSize();
    // The captions stretch only at reduced size; at full size the frame stretches instead and is
    // widened by kStakeFrameStretch.
    for (Control* caption : {&pool, &stake, &max}) caption->SetStretch(!full);
    if (full) {
        frame.SetStretch(true);
        frame.Resize(frame.width() * lv::kStakeFrameStretch, frame.height());
    }
    const lv::Spot maxAt = full ? lv::kMaxCaptionFull : lv::kMaxCaptionReduced;
    const lv::Spot detailsAt = full ? lv::kDetailsFull : lv::kDetailsReduced;
    PlaceScaled(max, fit, {maxAt.left, maxAt.top});
    PlaceScaled(details, fit, {detailsAt.left, detailsAt.top});

    Control& maxLabel = main.At("lblMax");
    PlaceCaptionLabel(maxLabel, max, fit);
    Control& digits = main.At("Label13");
    digits.Move(maxLabel.left(), maxLabel.top() + maxLabel.height());
    digits.BringToFront();

    PlaceScaled(pool, fit, {lv::kPoolCaption.left, lv::kPoolCaption.top});
    Control& poolLabel = main.At("lblCaiChi");
    PlaceCaptionLabel(poolLabel, pool, fit);
    // The stake caption goes a gap below the pool label, then takes the pool caption's left, so
    // the pool caption and label must come first.
    PlaceScaled(stake, fit, {.top = lv::kCaptionLabelGap}, Below(poolLabel));
    stake.Move(pool.left(), stake.top());
    PlaceCaptionLabel(main.At("lblTiaoShu"), stake, fit);

    // The digits typed so far sit just above the max-stake caption.
    PlaceScaled(digits, fit, {.top = -lv::kTypedDigitsGap}, {0, max.top() - digits.height(), 0, 0});
    // PlaceScaled has just set the digits' top; this aligns their left with the max caption.
    digits.Move(max.left(), digits.top());
    // The typed stake is sized as a share of the frame's size after any widening at full size.
    typed.Resize(lv::kTypedStakeShare * frame.width(), lv::kTypedStakeShare * frame.height());
    typed.BringToFront();
    details.BringToFront();
}

}  // namespace

// The helpers run in a fixed order with the same fit. Only the stake buttons use the sprites, the
// store and the hover flags.
void LayOutPanels(Window& main, const LayoutInputs& in, HoverFlags& hover) {
    PlaceClock(main, in.fit);
    PlaceStakeButtons(main, in, hover);
    PlaceBubbles(main, in.fit);
    PlaceMessageLines(main, in.fit);
    PlaceChatAndLogo(main, in.fit);
    PlaceInformationPanel(main, in.fit);
}

}  // namespace kestra::ui
