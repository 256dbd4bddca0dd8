// One button picture: a glossy panel with a centred caption. Shared by the
// button families and the marks.
#pragma once

#include "ArtStyle.h"

#include <QImage>
#include <QString>

namespace artgen {

struct ButtonShape {
    qreal radiusRatio = 0.32;  // corner radius as a share of the height
    qreal textMargin = 5;      // room kept between caption ink and the border
    qreal maxTextPixels = 20;
};

QImage drawButton(QSize size, const QString& caption, const style::ButtonColours& colours,
                  const ButtonShape& shape = {});

}  // namespace artgen
