#pragma once
// The frame and chrome of the borderless table window: the skin painted around the table, the
// close and minimise buttons with their three pictures, the caption and the drag strip.

#include "ui/HoverFlags.h"
#include "ui/Scene.h"

namespace kestra::ui {

// The eight pieces of the skin for a window of w x h pixels (the middle is not drawn).
std::vector<FrameSlice> FrameSlices(double w, double h);

// Paints the frame around the window at its current size and puts the chrome into the title
// bar: icon, close and minimise buttons (normal pictures), the drag strip and the caption.
void PaintFrame(Window& main);

// The chrome buttons are ImgClose(0) and ImgMin(0); their elements 1, 2, 3 hold the normal,
// lit and pressed pictures. Events on the other elements do nothing.
inline constexpr const char* kCloseButton = "ImgClose";
inline constexpr const char* kMinimiseButton = "ImgMin";
// The caption is written over the drag strip and lets the mouse through to it.
inline constexpr const char* kCaption = "lcaption";

// The mouse moved over a chrome button: lit, once, until the mouse reaches the frame.
void OverChromeButton(Window& main, HoverFlags& flags, const QString& button, int index);
// A button went down on a chrome button (pressed picture) or came up (lit picture).
void ChromeButtonDown(Window& main, const QString& button, int index);
void ChromeButtonUp(Window& main, const QString& button, int index);
// The mouse moved over the frame or the drag strip: both buttons back to normal, once.
void OverFrame(Window& main, HoverFlags& flags);
// Over the drag strip: as over the frame, with the arrow cursor.
void OverDragStrip(Window& main, HoverFlags& flags);
// The left button went down on the drag strip: the move cursor, and the window system moves
// the window with the mouse until the button is released. The caller hides the chat windows.
void StartDrag(Window& main);

}  // namespace kestra::ui
