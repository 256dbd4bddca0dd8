// The drawing families. Each adds its pictures to a set keyed by sprite id
// or by design file name; main() writes the sets out.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <map>

namespace artgen {

using SpriteSet = std::map<int, QImage>;
using DesignSet = std::map<QString, QImage>;

void addButtons(SpriteSet& sprites);    // button rows, dialog, toggles, keypad, stake buttons
void addMarks(SpriteSet& sprites);      // ready marks and the banker's mark
void addBubbles(SpriteSet& sprites);    // lose, win and give-up bubbles
void addTiles(SpriteSet& sprites);      // tile backs and faces
void addCoins(SpriteSet& sprites);      // coins and their rotation frames
void addPortraits(SpriteSet& sprites);  // twenty player portraits

void addTableArt(DesignSet& design);  // table surfaces and the two bars
void addPanelArt(DesignSet& design);  // captions, stake frame, clock, logo, location strip
void addFrameArt(DesignSet& design);  // frame skin, chrome buttons, icon
void addSideArt(DesignSet& design);   // side window backgrounds, settings captions, round close

// The program's icon for desktops: the window icon's emblem drawn on a square of `size` units
// (the window icon's 32 units scaled to fit, outlines and all), into any paint device.
inline constexpr int kAppIconUnits = 32;
void drawAppIcon(QPainter& p, qreal size);

}  // namespace artgen
