/*
 * Non-finite values and both zeros give "0". Anything else prints in fixed notation with the
 * fewest digits that read back exactly.
 */
#include "text/Amount.h"

#include <QLocale>
#include <cmath>

namespace kestra::text {

QString FormatAmount(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == 0) return QStringLiteral("0");  // also turns -0 into 0
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace kestra::text
