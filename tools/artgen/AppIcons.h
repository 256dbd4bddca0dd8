// The program's icons for desktops, in the layout of an icon theme: the emblem as PNG at the
// usual sizes, <folder>/<n>x<n>/apps/<name>.png, and as SVG, <folder>/scalable/apps/<name>.svg.
#pragma once

#include <QString>

namespace artgen {

inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool writeAppIcons(const QString& folder, const QString& name, QString* error);

}  // namespace artgen
