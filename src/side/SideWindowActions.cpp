#include "side/SideWindowActions.h"

#include <algorithm>

#include "side/RoundHistory.h"
#include "text/Amount.h"
#include "ui/LayoutValues.h"
#include "ui/ListScroll.h"
#include "ui/SideWindows.h"

namespace kestra::side {

using ui::Control;
using ui::Scene;
using ui::SideWindow;
using ui::Window;
using ui::WindowGeometry;
using ui::WindowState;
namespace layout = ui::layout;

namespace {

// The player card's place, as shares of the table window's height: the local player's card
// sits lower on the table than the others' (and higher again on the reduced table).
constexpr double kOwnCardTop = 0.42;
constexpr double kOwnCardTopReduced = 0.3;
constexpr double kOtherCardTop = 0.11;
constexpr int kCardRows = 9;
// The card's values grow with their text: at font size 12 they may take the room up to the
// card's right edge.
constexpr double kCardValueFont = 12;
constexpr double kCardValueWidth = 92;
constexpr double kCardValueHeight = 18;
// The round details' labels during a hand.
constexpr double kDetailWidth = 105;
constexpr double kDetailHeight = 25;

constexpr QLatin1String kScore("Score");
constexpr QLatin1String kHero("Hero");
constexpr QLatin1String kCard("Information");
constexpr QLatin1String kDetails("frmMingXi");

void HideIfShown(Scene& scene, const QString& name) {
    if (Window* w = scene.FindWindow(name)) w->SetVisible(false);
}

// Translucency depends on the system's version, and ours draws every side window opaque: the
// start-ups keep the design's opacity.
void StartUpPlayerCard(Window& card) {
    for (int r = 0; r < kCardRows; ++r) {
        Control& value = card.At("Inf", r);
        value.SetFontSize(kCardValueFont);
        value.Resize(kCardValueWidth, kCardValueHeight);  // labels have no background
    }
}

// SideWindow creates the window when it is missing, so whether it is new is checked before the
// call; the row labels are set up only on that first creation.
Window& PlayerCard(table::Context& ctx) {
    const bool fresh = ctx.scene.FindWindow(kCard) == nullptr;
    Window& card = SideWindow(ctx.scene, kCard);
    if (fresh) StartUpPlayerCard(card);
    return card;
}

// Selects `selected` in the list when it has such a line (no line otherwise) and scrolls it to
// `topLine` as far as its lines go.
void Follow(Control& list, int selected, int topLine) {
    const int count = static_cast<int>(list.lines().size());
    list.SetSelected(selected >= 0 && selected < count ? selected : -1);
    ui::ScrollTo(list, topLine);
}

// Line k of the leaderboard's lists is game k + 1; no selected line asks for game 0, which
// loads nothing, and the board is shown all the same.
void ShowGameOf(table::Context& ctx, const Control& list) {
    Window& score = Board(ctx, kScore);
    side::LoadHistory(ctx, list.selected() + 1);
    score.SetVisible(true);
}

bool IsPosition(int p) {
    return p >= 0 && p < table::kPositions;
}

}  // namespace

// Creates the named board through SideWindow and runs StartUpBoard only when it did not exist yet,
// so later calls leave its place as it is.
Window& Board(table::Context& ctx, const QString& name) {
    const bool fresh = ctx.scene.FindWindow(name) == nullptr;
    Window& board = SideWindow(ctx.scene, name);
    if (fresh) StartUpBoard(ctx.scene, board);
    return board;
}

void StartUpBoard(Scene& scene, Window& board) {
    const bool leaderboard = board.name() == kHero;
    if (leaderboard) board.SetState(WindowState::Normal);
    const WindowGeometry& main = scene.main().geometry();
    WindowGeometry own = board.geometry();
    // Centres the board on the table window: a table with top 100 and height 600 and a board 300
    // high gives top 100 + 150 = 250.
    own.top = main.top + (main.height - own.height) / 2;
    own.left = main.left + (main.width - own.width) / 2;
    board.SetGeometry(own);
    if (!leaderboard) return;
    // Each non-empty Grade list is scrolled so that its last line is the top line.
    for (int p = 0; p < table::kPositions; ++p) {
        Control& grades = board.At("Grade", p);
        if (!grades.lines().isEmpty())
            grades.SetTopLine(static_cast<int>(grades.lines().size()) - 1);
    }
}

void Score_Image1_Click(table::Context& ctx) {
    HideIfShown(ctx.scene, kScore);
}

void Hero_Image1_Click(table::Context& ctx) {
    HideIfShown(ctx.scene, kHero);
}

void Score_MouseDown(table::Context& ctx, int button) {
    constexpr int kLeftButton = 1;
    // Only the left button (1) starts a system move of the score board; other buttons are ignored.
    if (button != kLeftButton) return;
    if (Window* score = ctx.scene.FindWindow(kScore)) score->StartSystemMove();
}

void Num_Click(table::Context& ctx) {
    Window& hero = Board(ctx, kHero);
    const Control& games = hero.At("Num");
    // Every Grade list takes Num's selection and top line, so one row stays across all five lists.
    for (int p = 0; p < table::kPositions; ++p)
        Follow(hero.At("Grade", p), games.selected(), games.topLine());
}

void Grade_Click(table::Context& ctx, int k) {
    if (!IsPosition(k)) return;
    Window& hero = Board(ctx, kHero);
    const Control& clicked = hero.At("Grade", k);
    // Num and the other Grade lists follow the clicked one; the clicked list itself is left alone.
    Follow(hero.At("Num"), clicked.selected(), clicked.topLine());
    for (int p = 0; p < table::kPositions; ++p)
        if (p != k) Follow(hero.At("Grade", p), clicked.selected(), clicked.topLine());
}

void Hero_ListScrolled(table::Context& ctx, const QString& list, int index) {
    Window& hero = Board(ctx, kHero);
    const Control* scrolled = hero.Find(list, index);
    // An unknown name or index, or a control that is not a list, is ignored; otherwise all five
    // lists, the scrolled one included, go to the same top line.
    if (!scrolled || scrolled->kind() != ui::ControlKind::List) return;
    const int top = scrolled->topLine();
    ui::ScrollTo(hero.At("Num"), top);
    for (int p = 0; p < table::kPositions; ++p) ui::ScrollTo(hero.At("Grade", p), top);
}

void Num_DblClick(table::Context& ctx) {
    ShowGameOf(ctx, Board(ctx, kHero).At("Num"));
}

void Grade_DblClick(table::Context& ctx, int k) {
    if (!IsPosition(k)) return;
    ShowGameOf(ctx, Board(ctx, kHero).At("Grade", k));
}

void ShowPlayerCard(table::Context& ctx, int p) {
    if (!IsPosition(p)) return;
    const table::PlayerInfo& player = ctx.table.players[p];
    // A card already showing is kept, so hovering another position changes nothing until it is
    // hidden; a position with an empty name shows no card.
    if (const Window* card = ctx.scene.FindWindow(kCard); card && card->visible()) return;
    if (player.name.isEmpty()) return;

    Window& card = PlayerCard(ctx);
    const WindowGeometry& main = ctx.main().geometry();
    const Control& pic1 = ctx.main().At("Pic1");
    WindowGeometry place = card.geometry();
    // Position 0 is the local player's card, below the others; on the reduced table (scale below
    // 1) its top is 0.3 of the table's height alone.
    if (p == 0) {
        place.left = main.left + qRound(pic1.left());
        place.top = ctx.fit.scale < 1.0 ? qRound(kOwnCardTopReduced * main.height)
                                        : qRound(main.top + pic1.top() + kOwnCardTop * main.height);
    } else {
        place.top = qRound(main.top + pic1.top() + kOtherCardTop * main.height);
        // The other cards share the width in thirds: on a table 900 wide, positions 1, 2 and 3
        // start 0, 300 and 600 pixels right of Pic1's left.
        place.left = main.left + qRound(pic1.left()) + (p - 1) * main.width / 3;
    }
    card.SetGeometry(place);

    const QString values[kCardRows] = {
        player.name,
        player.sex != 0 ? QStringLiteral("男") : QStringLiteral("女"),
        player.region,
        text::FormatAmount(player.points),
        text::FormatAmount(player.credit),
        text::FormatAmount(player.loginCount),
        text::FormatAmount(player.dropCount),
        text::FormatAmount(player.winCount),
        text::FormatAmount(player.lossCount),
    };
    for (int r = 0; r < kCardRows; ++r) card.At("Inf", r).SetCaption(values[r]);
    card.SetVisible(true);
}

void HideHoverWindows(table::Context& ctx) {
    HideIfShown(ctx.scene, kCard);
    HideIfShown(ctx.scene, kDetails);
}

void ShowRoundDetails(table::Context& ctx) {
    Window& details = SideWindow(ctx.scene, kDetails);
    // Returning while the window shows means its labels are laid out only when it is first shown.
    if (details.visible()) return;
    details.SetVisible(true);
    // The name and amount labels are resized and raised only during a game; outside one, the
    // window shows as it is.
    if (!ctx.table.inGame) return;
    for (int i = 0; i < table::kPositions; ++i) {
        for (const char* label : {"labName", "labCoin"}) {
            Control& c = details.At(label, i);
            c.Resize(kDetailWidth, kDetailHeight);
            c.SetVisible(true);
            c.BringToFront();
        }
    }
}

void ChuPai_Label1_Click(table::Context& ctx) {
    HideMessage(ctx.scene);
}

void WebBrowser1_DocumentComplete(table::Context& ctx) {
    // Once a navigation error has set adFailed, later completed loads leave the panel hidden.
    if (ctx.table.adFailed) return;
    Window& main = ctx.main();
    const Control& logo = main.At("Bird");
    Control& panel = main.At("WebBrowser1");
    // The panel is placed kAdvertInset right of and below the Bird logo's top left corner.
    panel.Move(logo.left() + layout::kAdvertInset, logo.top() + layout::kAdvertInset);
    panel.SetVisible(true);
    panel.BringToFront();
}

void WebBrowser1_NavigateError(table::Context& ctx) {
    ctx.main().At("WebBrowser1").SetVisible(false);
    ctx.table.adFailed = true;
}

}  // namespace kestra::side
