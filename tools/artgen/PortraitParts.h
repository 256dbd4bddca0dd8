// Pieces shared by the portrait drawing files: the card every portrait is
// drawn on, the head's geometry, path helpers, and the hair.
#pragma once

#include "PortraitCast.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace artgen {

// Everything is drawn on an 85 x 90 card and scaled to the sprite's size.
inline constexpr QSizeF kCard{85, 90};

struct Head {
    qreal x, y, rx, ry;
    qreal top() const { return y - ry; }
};

QPainterPath headOutline(const Head& h);
QPainterPath ellipse(QPointF c, qreal rx, qreal ry);
QPainterPath polygon(std::initializer_list<QPointF> points);

// Hair behind the head (long hair, buns, ponytail), drawn before the body.
void drawBackHair(QPainter& p, const Portrait& who, const Head& h);
// Hair over the head (cap of hair, fringe, hats), drawn after the face.
void drawFrontHair(QPainter& p, const Portrait& who, const Head& h);

}  // namespace artgen
