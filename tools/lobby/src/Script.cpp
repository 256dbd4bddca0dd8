/*
 * Parses the script text into Steps. The text is split at ";" and whitespace is collapsed; each
 * part is split into words for ParseStep, which picks the step by its first word, checks the
 * argument count and fills in the message pattern or the seconds. The first error stops parsing,
 * empties the steps and reports the step's position among the non-empty parts together with its
 * text.
 */
#include "Script.h"

#include <QStringList>
#include <cmath>

namespace kestra::lobby {

namespace {

// Decimal only. A leading "+", which toULongLong accepts, is refused, as is anything above
// 0xFFFFFFFF; for example, "4294967296" gives nothing.
std::optional<std::uint32_t> ToUint32(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull || text.startsWith('+')) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "274/61472" gives message 274 with wParam 61472, which must match exactly. "274" leaves wParam
// unset, so any wParam matches. "1/2/3" and "274/" are refused.
std::optional<MessagePattern> ToMessage(const QString& text) {
    const QStringList parts = text.split('/');
    if (parts.size() > 2) return std::nullopt;
    MessagePattern pattern;
    const auto message = ToUint32(parts[0]);
    if (!message) return std::nullopt;
    pattern.message = *message;
    if (parts.size() == 2) {
        pattern.wParam = ToUint32(parts[1]);
        if (!pattern.wParam) return std::nullopt;
    }
    return pattern;
}

// Accepts finite values from 0 to kMaxSeconds (one day); "nan", "inf" and "-1" are refused.
std::optional<double> ToSeconds(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > kMaxSeconds) return std::nullopt;
    return value;
}

// One step from its words; an error text when it is not one.
std::optional<QString> ParseStep(const QStringList& words, Step& step) {
    // words is never empty, because ParseScript passes only non-empty simplified text.
    const QString& word = words[0];
    const qsizetype args = words.size() - 1;
    // Gives an error text when the argument count lies outside least..most.
    auto arity = [&](qsizetype least, qsizetype most) -> std::optional<QString> {
        if (args >= least && args <= most) return std::nullopt;
        return QStringLiteral("wrong number of arguments for \"%1\"").arg(word);
    };
    // An argument absent at index at takes the fallback; for example, "wait 274" gets 30 s.
    auto seconds = [&](qsizetype at, double fallback) -> std::optional<QString> {
        if (at >= words.size()) {
            step.seconds = fallback;
            return std::nullopt;
        }
        const auto value = ToSeconds(words[at]);
        if (!value) return QStringLiteral("\"%1\" is not a number of seconds").arg(words[at]);
        step.seconds = *value;
        return std::nullopt;
    };
    auto message = [&]() -> std::optional<QString> {
        const auto pattern = ToMessage(words[1]);
        if (!pattern) return QStringLiteral("\"%1\" is not a message number").arg(words[1]);
        step.message = *pattern;
        return std::nullopt;
    };

    struct Simple {
        const char* word;
        StepKind kind;
    };
    // Steps that take no arguments.
    for (const Simple s : {Simple{"start", StepKind::Start}, Simple{"print", StepKind::Print},
                           Simple{"quit", StepKind::Quit}}) {
        if (word != QLatin1String(s.word)) continue;
        step.kind = s.kind;
        return arity(0, 0);
    }
    if (word == QLatin1String("wait")) {
        step.kind = StepKind::Wait;
        if (auto e = arity(1, 2)) return e;
        if (auto e = message()) return e;
        return seconds(2, kDefaultTimeoutSeconds);
    }
    if (word == QLatin1String("send")) {
        step.kind = StepKind::Send;
        if (auto e = arity(1, 1)) return e;
        return message();
    }
    if (word == QLatin1String("sleep")) {
        step.kind = StepKind::Sleep;
        if (auto e = arity(1, 1)) return e;
        // The arity check guarantees the argument, so the 0 fallback is never taken here.
        return seconds(1, 0);
    }
    if (word == QLatin1String("expect-exit")) {
        step.kind = StepKind::ExpectExit;
        if (auto e = arity(0, 1)) return e;
        return seconds(1, kDefaultTimeoutSeconds);
    }
    return QStringLiteral("unknown step \"%1\"").arg(word);
}

}  // namespace

ParsedScript ParseScript(const QString& script) {
    ParsedScript parsed;
    int number = 0;
    // Empty parts, from ";;" or a trailing ";", are skipped and not counted; "start;;quit" has
    // steps 1 and 2.
    for (const QString& part : script.split(';')) {
        const QString text = part.simplified();
        if (text.isEmpty()) continue;
        ++number;
        Step step;
        step.text = text;
        // Splitting at a single space is enough because simplified has already collapsed all
        // whitespace.
        if (const auto error = ParseStep(text.split(' '), step)) {
            parsed.error = QStringLiteral("step %1 (%2): %3").arg(number).arg(text, *error);
            parsed.steps.clear();
            return parsed;
        }
        parsed.steps.push_back(step);
    }
    // A text holding only separators or blanks is an error too.
    if (parsed.steps.empty()) parsed.error = QStringLiteral("the script has no steps");
    return parsed;
}

}  // namespace kestra::lobby
