/*
 * Splits the lobby's launch line into LaunchFields. The text before each "$" is one field, applied
 * in order by ApplyField, which stores the text or the parsed number (0 when parsing fails) and
 * reports whether the field is acceptable. A rejected field discards the whole result. Running out
 * of "$" leaves the later fields at their defaults, with fieldsPresent counting the fields read. A
 * line not ending in "$" is a watching line, read only up to field 5 and a trailing number.
 */
#include "launch/LaunchFields.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace kestra::launch {

namespace {

// A 16-bit signed number, as the lobby writes ports and the proxy type.
std::optional<int> ToInt16(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // For example "40000" parses as an int but exceeds 32767 and is refused, while " -5 " trims to
    // -5 and passes here; ToPort then refuses it.
    if (!ok || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return value;
}

std::optional<double> ToNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Non-finite results are refused along with text that does not parse.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ToPort(const QString& text) {
    auto value = ToInt16(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

bool IsSingleByteText(const QString& text) {
    // Checks each UTF-16 unit against 0x7F; an empty text passes.
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// Applies field k (1-based); false when its text is not acceptable.
bool ApplyField(LaunchFields& f, int k, const QString& text) {
    // The field is stored even when it is rejected, but a false return makes ParseLaunchLine drop
    // the whole result.
    switch (k) {
        case 1:
            f.account = text;
            return IsSingleByteText(text) && text.size() <= kMaxAccountChars;
        case 2:
            f.credential = text;
            return IsSingleByteText(text) && text.size() <= kMaxCredentialChars;
        case 3:
            f.host = text;
            return true;
        case 4: {
            auto port = ToPort(text);
            f.port = port.value_or(0);
            return port.has_value();
        }
        case 5:
            f.location = text;
            return true;
        case 6: {
            auto type = ToInt16(text);
            f.proxyType = type.value_or(0);
            return type.has_value();
        }
        case 7:
            f.proxyHost = text;
            return true;
        case 8: {
            auto port = ToPort(text);
            f.proxyPort = port.value_or(0);
            return port.has_value();
        }
        case 9:
            f.proxyUser = text;
            return text.size() <= kMaxProxyCredentialChars;
        case 10:
            f.proxyPassword = text;
            return text.size() <= kMaxProxyCredentialChars;
        case 11: {
            auto mode = ToNumber(text);
            f.mode = mode.value_or(0);
            return mode.has_value();
        }
        case 12:
            f.lobbyTitle = text;
            return true;
        case 13:
            f.caption = text;
            return true;
    }
    return true;
}

}  // namespace

QString JoinLaunchLine(const QStringList& arguments) {
    return arguments.join(' ').trimmed();
}

std::optional<LaunchFields> ParseLaunchLine(const QString& line) {
    LaunchFields fields;
    // Decided from the whole line before splitting: "a$b$" is a full line, and "a$b$h$80$loc$7" is
    // a watching line whose tail 7 becomes watchStat.
    fields.watching = !line.endsWith('$');
    QString rest = line;
    for (int k = 1; k <= 13; ++k) {
        const qsizetype end = rest.indexOf('$');
        // A line ending in "$" leaves rest empty here, and anything past the thirteenth "$" is
        // ignored. A watching line with fewer than five "$" also stops here, keeping watchStat at
        // 0.
        if (end < 0) break;
        if (!ApplyField(fields, k, rest.left(end))) return std::nullopt;
        rest = rest.mid(end + 1);
        fields.fieldsPresent = k;
        if (k == 5 && fields.watching) {
            // A watching line ends with a number after the fifth field; the rest of the
            // fields keep their defaults, so a watcher always connects directly.
            auto stat = ToNumber(rest);
            // An empty or non-numeric tail after field 5 rejects the whole line.
            if (!stat) return std::nullopt;
            fields.watchStat = *stat;
            break;
        }
    }
    return fields;
}

}  // namespace kestra::launch
