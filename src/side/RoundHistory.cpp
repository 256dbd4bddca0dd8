#include "side/RoundHistory.h"

#include <cmath>

#include "platform/IniFile.h"
#include "ui/SideWindows.h"

namespace kestra::side {

using ui::Control;
using ui::Scene;
using ui::SideWindow;
using ui::Window;
using ui::WindowGeometry;

namespace {

constexpr const char* kHistoryFile = "\\info.mw";
constexpr int kBoardLists = 8;
// No score board list comes near this; a larger count can only come from a damaged file.
constexpr int kMostLines = 1000;

QString SectionOf(int game) {
    return QStringLiteral("juNum:") + QString::number(game);
}

QString CountKey(int list) {
    return QStringLiteral("count( ") + QString::number(list) + QStringLiteral(" )");
}

QString LineKey(int list, int line) {
    return CountKey(list) + QStringLiteral("( ") + QString::number(line) + QStringLiteral(" )");
}

// The number of lines a count value stands for, rounded to a whole number (halves to even);
// nothing when the value is not a count a score board can hold.
std::optional<int> LineCount(const QString& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    const double rounded = std::nearbyint(number);
    if (rounded < 0 || rounded > kMostLines) return std::nullopt;
    return static_cast<int>(rounded);
}

ui::Window& ScoreBoard(table::Context& ctx) {
    return ui::SideWindow(ctx.scene, QStringLiteral("Score"));
}

}  // namespace

void SaveHistory(table::Context& ctx, int game) {
    const QString file = QString::fromLatin1(kHistoryFile);
    std::optional<platform::IniText> ini = platform::LoadIni(ctx.platform.files, file);
    if (!ini) return;  // a history that cannot be read is left as it is, not overwritten
    const QString section = SectionOf(game);
    ui::Window& board = ScoreBoard(ctx);
    for (int i = 0; i < kBoardLists; ++i) {
        const QStringList& lines = board.At("State", i).lines();
        ini->WriteIniKey(section, CountKey(i), QString::number(lines.size()));
        for (int j = 0; j < lines.size(); ++j) ini->WriteIniKey(section, LineKey(i, j), lines[j]);
    }
    platform::SaveIni(ctx.platform.files, file, *ini);  // a refused write is ignored
}

void LoadHistory(table::Context& ctx, int game) {
    if (game <= 0) return;
    const std::optional<platform::IniText> ini =
        platform::LoadIni(ctx.platform.files, QString::fromLatin1(kHistoryFile));
    if (!ini) return;
    const QString section = SectionOf(game);
    ui::Window& board = ScoreBoard(ctx);
    for (int i = 0; i < kBoardLists; ++i) {
        const std::optional<int> count = LineCount(ini->GetIniKey(section, CountKey(i)));
        if (!count) return;
        QStringList lines;
        for (int j = 0; j < *count; ++j) {
            const QString line = ini->GetIniKey(section, LineKey(i, j));
            lines.append(line.isEmpty() ? QStringLiteral(" ") : line);
        }
        ui::Control& list = board.At("State", i);
        list.ClearLines();
        for (const QString& line : lines) list.AddLine(line);
    }
}

}  // namespace kestra::side
