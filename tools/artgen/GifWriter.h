// Writes a picture as a GIF: the colours are reduced to one palette (median
// cut), pixels are mapped with QImage's Indexed8 conversion, and giflib
// encodes the result. Mostly transparent pixels become the one transparent
// palette entry; partly transparent edges are blended over a matte colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace artgen {

// Up to maxColours colours that represent the opaque pixels of `image`.
QList<QRgb> medianCutPalette(const QImage& image, int maxColours);

// Writes `image` to `path`; returns false and fills `error` on failure.
bool writeGif(const QImage& image, const QString& path, const QColor& matte, QString* error);

}  // namespace artgen
