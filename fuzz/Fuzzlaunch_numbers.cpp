// The launch line's numbers: the two ports, the proxy type, the mode and a watching line's
// closing number, each set from the input while the other fields stay valid. Checked beyond
// "no crash":
// - a whole-number field is taken exactly when its trimmed text is a decimal integer (an
//   optional sign, ASCII digits) inside the field's range, and then has that value;
// - the mode and the watching number are taken only finite, and written back as the shortest
//   exact decimal they read the same; automatic mode is mode 1;
// - a number made from the input's bytes and written as the lobby writes it is taken exactly
//   when it is inside the field's range.
//
// Input: one byte choosing the field, eight bytes of a number, then the field's text (UTF-8,
// without '$', which would end the field, and without NUL, which no program argument holds).
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "Check.h"
#include "launch/LaunchFields.h"

using namespace kestra;

namespace {

void Check(bool ok, const char* what) {
    fuzz::Check(ok, "launch_numbers", what);
}

enum class Field { Port, ProxyType, ProxyPort, Mode, WatchStat };

struct Range {
    std::int64_t low, high;
};

Range RangeOf(Field field) {
    if (field == Field::ProxyType)
        return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    return {0, std::numeric_limits<std::int16_t>::max()};
}

// A line with every field valid and `text` in the chosen one.
QString LineWith(Field field, const QString& text) {
    QStringList f = {"alice", "pw", "127.0.0.1", "9000", "t", "0", "", "0", "", "", "0", "", ""};
    switch (field) {
        case Field::Port:
            f[3] = text;
            break;
        case Field::ProxyType:
            f[5] = text;
            break;
        case Field::ProxyPort:
            f[7] = text;
            break;
        case Field::Mode:
            f[10] = text;
            break;
        case Field::WatchStat:
            // No closing '$': the number after the fifth field ends the line.
            return QStringList(f.mid(0, 5)).join('$') + '$' + text;
    }
    return f.join('$') + '$';
}

std::optional<double> ValueOf(Field field, const launch::LaunchFields& f) {
    switch (field) {
        case Field::Port:
            return f.port;
        case Field::ProxyType:
            return f.proxyType;
        case Field::ProxyPort:
            return f.proxyPort;
        case Field::Mode:
            return f.mode;
        case Field::WatchStat:
            return f.watchStat;
    }
    return std::nullopt;
}

// The value of an optional sign and ASCII digits, clamped far outside every range; nothing for
// any other text.
std::optional<std::int64_t> DecimalInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return negative ? -value : value;
}

void CheckText(Field field, const QString& text) {
    const QString line = LineWith(field, text).trimmed();
    const auto parsed = launch::ParseLaunchLine(line);
    const bool whole = field != Field::Mode && field != Field::WatchStat;
    if (whole) {
        const auto expected = DecimalInteger(text.trimmed());
        const Range r = RangeOf(field);
        const bool inRange = expected && *expected >= r.low && *expected <= r.high;
        Check(parsed.has_value() == inRange, "a whole number was taken or refused wrongly");
        if (parsed)
            Check(*ValueOf(field, *parsed) == static_cast<double>(*expected),
                  "a whole number was taken with another value");
        return;
    }
    if (!parsed) return;
    const double value = *ValueOf(field, *parsed);
    Check(std::isfinite(value), "a number that is not finite was taken");
    Check(parsed->automatic() == (parsed->mode == 1), "automatic mode is not mode 1");
    Check(parsed->watching == !line.endsWith('$'), "the line's kind changed");
    const auto again = launch::ParseLaunchLine(LineWith(field, QString::number(value, 'g', 17)));
    Check(again && *ValueOf(field, *again) == value, "a number read did not read back the same");
}

void CheckNumber(Field field, const std::uint8_t* bytes) {
    if (field == Field::Mode || field == Field::WatchStat) {
        double value = 0;
        std::memcpy(&value, bytes, sizeof value);
        const auto parsed =
            launch::ParseLaunchLine(LineWith(field, QString::number(value, 'g', 17)));
        Check(parsed.has_value() == std::isfinite(value),
              "a number as the lobby writes it was taken or refused wrongly");
        if (parsed)
            Check(*ValueOf(field, *parsed) == value, "a number was taken with another value");
        return;
    }
    std::int64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    value >>= bytes[0] % 64;  // small numbers as often as large ones
    const Range r = RangeOf(field);
    const auto parsed = launch::ParseLaunchLine(LineWith(field, QString::number(value)));
    Check(parsed.has_value() == (value >= r.low && value <= r.high),
          "a whole number as the lobby writes it was taken or refused wrongly");
    if (parsed) Check(*ValueOf(field, *parsed) == static_cast<double>(value), "wrong value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const auto field = static_cast<Field>(data[0] % 5);
    CheckNumber(field, data + 1);
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 9),
                                     static_cast<qsizetype>(size - 9));
    text.remove(QLatin1Char('$'));
    text.remove(QChar(0));  // a program's arguments cannot hold it
    CheckText(field, text);
    return 0;
}
