/*
 * Draws the main window's own frame and title bar and drives its close and minimise buttons.
 * PaintFrame cuts the skin into eight slices and lays out the icon, the buttons, the drag strip
 * and the caption. Each chrome button shows its index 0. Indices 1 to 3 hold its normal, lit and
 * pressed pictures, which ShowState copies onto index 0. HoverFlags.chromeNormal records whether
 * both buttons show the normal picture, so moving over a button or the frame repaints only on a
 * change.
 */
#include "ui/Chrome.h"

#include "ui/LayoutValues.h"

namespace kestra::ui {

namespace lv = layout;

namespace {

constexpr int kNormal = 1, kLit = 2, kPressed = 3;

bool IsChromeButton(const QString& button, int index) {
    return index == 0 &&
           (button == QLatin1String(kCloseButton) || button == QLatin1String(kMinimiseButton));
}

void ShowState(Window& main, const QString& button, int state) {
    main.At(button, 0).SetPicture(main.At(button, state).picture());
}

}  // namespace

// Each slice pairs a window rectangle with a skin rectangle. Corners copy unchanged. Edges stretch
// a strip of the skin one border wide, or side tall, across the window. For example, w = 400 and b
// = 5 stretch a 5-pixel-wide piece of the top over 390 pixels, starting at x = 5.
std::vector<FrameSlice> FrameSlices(double w, double h) {
    const double b = lv::kSkinBorder, t = lv::kSkinTitle, r = lv::kSkinRight;
    const double bottom = lv::kSkinBottom, side = lv::kSkinSide;
    return {
        {{0, 0, b, t}, {0, 0, b, t}},                   // top left
        {{b, 0, w - 2 * b, t}, {b, 0, b, t}},           // top
        {{w - b, 0, b, t}, {r, 0, b, t}},               // top right
        {{0, t, b, h - t - b}, {0, t, b, side}},        // left
        {{w - b, t, b, h - t - b}, {r, t, b, side}},    // right
        {{0, h - b, b, b}, {0, bottom, b, b}},          // bottom left
        {{b, h - b, w - 2 * b, b}, {b, bottom, b, b}},  // bottom
        {{w - b, h - b, b, b}, {r, bottom, b, b}},      // bottom right
    };
}

void PaintFrame(Window& main) {
    const WindowGeometry& g = main.geometry();
    main.SetFrame(QString::fromLatin1(lv::kSkin), FrameSlices(g.width, g.height));

    Control& icon = main.At("ImgIcon");
    icon.SetStretch(true);
    icon.SetGeometry(lv::kIconLeft, lv::kIconTop, lv::kIconSize, lv::kIconSize);
    icon.SetVisible(true);

    Control& close = main.At(kCloseButton, 0);
    // Close is placed from the right edge first, because minimise is then placed by close's new
    // left.
    close.Move(g.width - close.width() - lv::kCloseRightGap, lv::kChromeTop);
    ShowState(main, kCloseButton, kNormal);
    close.BringToFront();

    Control& minimise = main.At(kMinimiseButton, 0);
    minimise.Move(close.left() - minimise.width() - lv::kMinimiseGap, lv::kChromeTop);
    ShowState(main, kMinimiseButton, kNormal);
    minimise.BringToFront();

    // The drag strip runs from its left inset up to the minimise button, so it must come after the
    // buttons are placed. It is a little taller than the close button.
    main.At("LbMove").SetGeometry(lv::kDragStripLeft, 0, minimise.left() - lv::kDragStripLeft,
                                  close.height() + lv::kDragStripExtra);
    Control& caption = main.At(kCaption);
    caption.Move(lv::kCaptionLeft, lv::kChromeTop);
    caption.SetColour(lv::kWhite);
}

void OverChromeButton(Window& main, HoverFlags& flags, const QString& button, int index) {
    // Only the first hover after the frame restored the normal pictures repaints. Further moves
    // over a button change nothing.
    if (!IsChromeButton(button, index) || !flags.chromeNormal) return;
    ShowState(main, button, kLit);
    flags.chromeNormal = false;
}

void ChromeButtonDown(Window& main, const QString& button, int index) {
    if (IsChromeButton(button, index)) ShowState(main, button, kPressed);
}

// Release shows the lit picture rather than the normal one. OverFrame brings the normal picture
// back when the pointer reaches the frame.
void ChromeButtonUp(Window& main, const QString& button, int index) {
    if (IsChromeButton(button, index)) ShowState(main, button, kLit);
}

void OverFrame(Window& main, HoverFlags& flags) {
    // The flag limits repainting to the first move over the frame after a button was lit.
    if (flags.chromeNormal) return;
    flags.chromeNormal = true;
    ShowState(main, kCloseButton, kNormal);
    ShowState(main, kMinimiseButton, kNormal);
}

void OverDragStrip(Window& main, HoverFlags& flags) {
    OverFrame(main, flags);
    main.At("LbMove").SetCursor(Cursor::Arrow);
}

// The cursor changes to Move before the system move starts. OverDragStrip sets it back to the
// arrow.
void StartDrag(Window& main) {
    main.At("LbMove").SetCursor(Cursor::Move);
    main.StartSystemMove();
}

}  // namespace kestra::ui
