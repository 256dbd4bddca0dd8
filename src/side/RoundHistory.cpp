#include "side/RoundHistory.h"

#include <QLoggingCategory>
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

Q_LOGGING_CATEGORY(lcHistory, "kestra.history")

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

platform::Files& HistoryFiles(table::Context& ctx) {
    return ctx.platform.files.State();
}

QString HistoryPath(table::Context& ctx) {
    return platform::JoinProgramPath(HistoryFiles(ctx).ProgramFolder(),
                                     QString::fromLatin1(kHistoryFile));
}

// The history as this table has it: its file while that holds every game saved, else the copy
// kept in memory. Nothing when the file cannot be read.
std::optional<platform::IniText> CurrentHistory(table::Context& ctx) {
    const table::RoundHistoryCopy& copy = ctx.table.history;
    if (!copy.inFile) return platform::IniText(copy.bytes);
    return platform::LoadIni(HistoryFiles(ctx), QString::fromLatin1(kHistoryFile));
}

}  // namespace

void SaveHistory(table::Context& ctx, int game) {
    table::RoundHistoryCopy& copy = ctx.table.history;
    std::optional<platform::IniText> ini = CurrentHistory(ctx);
    // A file that cannot be read is not written over: this game is kept in memory only.
    const bool readable = ini.has_value();
    if (!readable) {
        qCWarning(lcHistory) << "cannot read the round history" << HistoryPath(ctx)
                             << "- the games of this table are kept in memory";
        ini = platform::IniText(copy.bytes);
    }
    const QString section = SectionOf(game);
    ui::Window& board = ScoreBoard(ctx);
    for (int i = 0; i < kBoardLists; ++i) {
        const QStringList& lines = board.At("State", i).lines();
        ini->WriteIniKey(section, CountKey(i), QString::number(lines.size()));
        for (int j = 0; j < lines.size(); ++j) ini->WriteIniKey(section, LineKey(i, j), lines[j]);
    }
    copy.bytes = ini->ToBytes();
    copy.inFile =
        readable && platform::SaveIni(HistoryFiles(ctx), QString::fromLatin1(kHistoryFile), *ini);
    if (readable && !copy.inFile)
        qCWarning(lcHistory) << "cannot write the round history" << HistoryPath(ctx)
                             << "- the games of this table are kept in memory";
}

void LoadHistory(table::Context& ctx, int game) {
    if (game <= 0) return;
    const std::optional<platform::IniText> ini = CurrentHistory(ctx);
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
