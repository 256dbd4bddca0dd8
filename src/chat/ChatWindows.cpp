/*
 * Builds, places and fills the chat's two side windows on the table window: the history Talk and
 * the replies huifu. AddToHistory wraps each line into Text1 and scrolls to its end, and
 * ShowHistory, HideHistory and ToggleHistory place and show or hide the window. Replies fills its
 * two lists only once per ChatState, and ToggleReplies shows one list at a time after hiding the
 * history. Each window keeps its own size and is placed at fractions of the main window's
 * geometry.
 */
#include "chat/ChatWindows.h"

#include "chat/ChatText.h"
#include "platform/IniFile.h"
#include "ui/ListScroll.h"
#include "ui/SideWindows.h"

namespace kestra::chat {

namespace {

const QString kHistory = QStringLiteral("Talk");
const QString kReplies = QStringLiteral("huifu");
constexpr const char* kPhraseFile = "chat.txt";

// Where the history stands, as fractions of the table window: on the full table and on the
// reduced one.
constexpr double kHistoryTop = 0.66, kHistoryLeft = 0.3;
constexpr double kReducedHistoryTop = 0.60, kReducedHistoryLeft = 0.22;
// The replies stand at the table's right, their bottom above the bottom bar.
constexpr double kRepliesLeft = 0.62, kRepliesBottom = 0.86;

// Empties the list first, so a refill never adds the lines twice, and a missing file leaves it
// empty. Key "num" of section "chat" gives the count, and keys "1" to count give the lines: num=3
// adds keys 1, 2 and 3. A missing or non-numeric count reads as 0 and adds nothing.
void FillPhrases(table::Context& ctx, ui::Control& list) {
    list.ClearLines();
    const std::optional<platform::IniText> file =
        platform::LoadIni(ctx.platform.files, QString::fromLatin1(kPhraseFile));
    if (!file) return;
    const int count = file->GetIniKey(QStringLiteral("chat"), QStringLiteral("num")).toInt();
    for (int k = 1; k <= count; ++k)
        list.AddLine(file->GetIniKey(QStringLiteral("chat"), QString::number(k)));
}

void FillVoicePhrases(ui::Control& list) {
    list.ClearLines();
    for (const VoicePhrase& phrase : kVoicePhrases) list.AddLine(QString::fromUtf8(phrase.text));
}

}  // namespace

ui::Control& HistoryList(table::Context& ctx) {
    return ui::SideWindow(ctx.scene, kHistory).At("Text1");
}

void AddToHistory(table::Context& ctx, const QString& line) {
    ui::Control& list = HistoryList(ctx);
    AddWrapped(list, line, kHistoryColumns);
    // The index is taken after AddWrapped, so it counts every wrapped piece of the new line.
    ui::ScrollTo(list, static_cast<int>(list.lines().size()) - 1);
}

void ShowHistory(table::Context& ctx) {
    ui::Window& talk = ui::SideWindow(ctx.scene, kHistory);
    const ui::WindowGeometry& main = ctx.main().geometry();
    const ui::WindowGeometry& own = talk.geometry();
    // With a main window at left 100, top 50, 800 by 600 on the full table: 100+800*0.3=340 and
    // 50+600*0.66=446. The cast truncates.
    const bool full = ctx.fit.fullSize();
    const double top = full ? kHistoryTop : kReducedHistoryTop;
    const double left = full ? kHistoryLeft : kReducedHistoryLeft;
    talk.SetGeometry({main.left + static_cast<int>(main.width * left),
                      main.top + static_cast<int>(main.height * top), own.width, own.height});
    talk.SetTopMost(true);
    talk.SetVisible(true);
}

void HideHistory(table::Context& ctx) {
    if (ui::Window* talk = ctx.scene.FindWindow(kHistory)) talk->SetVisible(false);
}

// Hides only a window that exists and shows. Otherwise ShowHistory places it again, so it follows
// a main window that has moved.
void ToggleHistory(table::Context& ctx) {
    ui::Window* talk = ctx.scene.FindWindow(kHistory);
    if (talk && talk->visible())
        talk->SetVisible(false);
    else
        ShowHistory(ctx);
}

ui::Window& Replies(table::Context& ctx, ChatState& state) {
    ui::Window& window = ui::SideWindow(ctx.scene, kReplies);
    // The lists load on the first call only, so later edits to chat.txt are not read while the
    // flag stays set.
    if (!state.repliesLoaded) {
        FillPhrases(ctx, window.At("List1"));
        FillVoicePhrases(window.At("List2"));
        state.repliesLoaded = true;
    }
    return window;
}

void ToggleReplies(table::Context& ctx, ChatState& state, int list) {
    // The history is hidden on every press, even one that ends up hiding the replies.
    HideHistory(ctx);
    ui::Window& window = Replies(ctx, state);
    // Any list number other than 1 selects List2.
    ui::Control& wanted = window.At(list == 1 ? "List1" : "List2");
    ui::Control& other = window.At(list == 1 ? "List2" : "List1");
    // A second press on the showing list hides the whole window. A press on the other list swaps
    // the lists and keeps the window open.
    if (window.visible() && wanted.visible()) {
        window.SetVisible(false);
        return;
    }
    wanted.SetVisible(true);
    other.SetVisible(false);
    const ui::WindowGeometry& main = ctx.main().geometry();
    const ui::WindowGeometry& own = window.geometry();
    // The window's bottom sits at the fraction: with main top 0, height 600 and an own height of
    // 200, top = 516-200 = 316.
    window.SetGeometry({main.left + static_cast<int>(main.width * kRepliesLeft),
                        main.top + static_cast<int>(main.height * kRepliesBottom) - own.height,
                        own.width, own.height});
    window.SetTopMost(true);
    window.SetVisible(true);
}

// Finds rather than makes the window, so hiding one that does not exist does nothing.
void HideReplies(table::Context& ctx) {
    if (ui::Window* window = ctx.scene.FindWindow(kReplies)) window->SetVisible(false);
}

}  // namespace kestra::chat
