#pragma once

#include <QString>

namespace kestra::text {

// An amount as the shortest decimal text, never in exponent form: 1000000 reads "1000000",
// 2.5 reads "2.5", -3 reads "-3".
QString FormatAmount(double value);

}  // namespace kestra::text
