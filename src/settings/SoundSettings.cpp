#include "settings/SoundSettings.h"

#include <cmath>

#include "ui/SetSprite.h"
#include "ui/SideWindows.h"

namespace kestra::settings {

namespace {

// Entries of the dialog button table. A sound toggle shows what a click does: "关闭" (switch
// off) while its switch is on, "开启" (switch on) while it is off; the background toggle shows
// "蓝底" while the green background is in use and "绿底" while the blue one is.
constexpr std::size_t kOkPicture = 0;
constexpr std::size_t kCancelPicture = 2;
constexpr std::size_t kSwitchOffPicture = 4;
constexpr std::size_t kSwitchOnPicture = 5;
constexpr std::size_t kBluePicture = 6;
constexpr std::size_t kGreenPicture = 7;

// Window pixels.
constexpr double kButtonWidth = 65;
constexpr double kButtonHeight = 30;
constexpr double kOkLeft = 28;
constexpr double kButtonsTop = 264;
constexpr double kCancelStep = 1.4;  // Cancel's left: OK's left plus 1.4 button widths
constexpr double kToggleDrop = 3;    // below the top of its caption
constexpr double kToggleGap = 20;    // right of its caption
// The window is placed from the table window's bottom right corner, by its own size.
constexpr double kFromBottom = 1.35;
constexpr double kFromRight = 1.1;

table::SoundSettingsState& State(table::Context& ctx) {
    return ctx.table.soundSettings;
}

ui::Window* Loaded(table::Context& ctx) {
    if (!State(ctx).loaded) return nullptr;
    return ctx.scene.FindWindow(QString::fromLatin1(kWindow));
}

void ShowEntry(table::Context& ctx, ui::Control& control, std::size_t entry) {
    ui::SetSprite(control, ctx.sprites.dialogButtons[entry], ctx.platform.sprites);
}

// The background toggle offers the other background: blue while the green one shows.
std::size_t BackgroundEntry(const table::SoundSettingsState& state) {
    return state.altBackground ? kGreenPicture : kBluePicture;
}

void PlaceButton(table::Context& ctx, ui::Control& button, double left, std::size_t entry) {
    button.SetStretch(true);
    button.SetGeometry(left, kButtonsTop, kButtonWidth, kButtonHeight);
    ShowEntry(ctx, button, entry);
}

ui::Window& Load(table::Context& ctx) {
    ui::Window& w = ui::SideWindow(ctx.scene, QString::fromLatin1(kWindow));
    PlaceButton(ctx, w.At("Command1", kOkButton), kOkLeft, kOkPicture);
    PlaceButton(ctx, w.At("Command1", kCancelButton),
                kOkLeft + std::round(kCancelStep * kButtonWidth), kCancelPicture);
    for (int k = 0; k < table::kSettingsToggles; ++k) {
        const ui::Control& caption = w.At("Image1", k);
        ui::Control& toggle = w.Add("Command2", k, ui::ControlKind::Picture);
        toggle.SetStretch(true);
        toggle.SetGeometry(caption.left() + caption.width() + kToggleGap,
                           caption.top() + kToggleDrop, kButtonWidth, kButtonHeight);
        // A freshly loaded window offers to switch every sound off, whatever its switch says;
        // the background toggle offers the background that is not shown.
        ShowEntry(ctx, toggle,
                  k != kBackgroundToggle ? kSwitchOffPicture : BackgroundEntry(State(ctx)));
        toggle.SetVisible(true);
        toggle.BringToFront();
    }
    State(ctx).toggledSinceLoad = {};
    State(ctx).loaded = true;
    return w;
}

void PlaceNearBottomRight(table::Context& ctx, ui::Window& w) {
    const ui::WindowGeometry& main = ctx.main().geometry();
    const ui::WindowGeometry& own = w.geometry();
    w.SetGeometry({main.left + static_cast<int>(std::lround(main.width - kFromRight * own.width)),
                   main.top + static_cast<int>(std::lround(main.height - kFromBottom * own.height)),
                   own.width, own.height});
}

// One switch's entry: the toggle offers the opposite of what the switch now is.
std::size_t SwitchEntry(bool on) {
    return on ? kSwitchOffPicture : kSwitchOnPicture;
}

// The background can be changed on the full-size table only.
void ToggleBackground(table::Context& ctx, ui::Control& toggle) {
    if (!ctx.fit.fullSize()) return;
    ui::Window& main = ctx.main();
    bool& alt = State(ctx).altBackground;
    main.At("Pic1").SetPicture(main.At(alt ? "pic3" : "pic4").picture());
    alt = !alt;
    ShowEntry(ctx, toggle, BackgroundEntry(State(ctx)));
}

// What a click on toggle k does, apart from marking it.
void Toggle(table::Context& ctx, services::Sound& sound, ui::Window& w, int k) {
    ui::Control& toggle = w.At("Command2", k);
    switch (k) {
        case kMusicToggle:
            sound.SetMusic(!sound.MusicOn());
            ShowEntry(ctx, toggle, SwitchEntry(sound.MusicOn()));
            break;
        case kSystemToggle:
            sound.SetSystemSound(!sound.SystemSoundOn());
            ShowEntry(ctx, toggle, SwitchEntry(sound.SystemSoundOn()));
            break;
        case kEffectsToggle:
            sound.SetEffectSound(!sound.EffectSoundOn());
            ShowEntry(ctx, toggle, SwitchEntry(sound.EffectSoundOn()));
            break;
        case kBackgroundToggle:
            ToggleBackground(ctx, toggle);
            break;
        default:
            break;
    }
}

}  // namespace

void ToggleSettingsWindow(table::Context& ctx) {
    if (ctx.table.buttonLocked[kSettingsButton]) return;
    if (ui::Window* shown = ctx.scene.FindWindow(QString::fromLatin1(kWindow));
        shown && shown->visible()) {
        shown->SetVisible(false);
        return;
    }
    ui::Window* w = Loaded(ctx);
    if (!w) w = &Load(ctx);
    PlaceNearBottomRight(ctx, *w);
    w->SetVisible(true);
}

void Command2_Click(table::Context& ctx, services::Sound& sound, int k) {
    ui::Window* w = Loaded(ctx);
    if (!w || k < 0 || k >= table::kSettingsToggles) return;
    bool& mark = State(ctx).toggledSinceLoad[static_cast<std::size_t>(k)];
    mark = !mark;
    Toggle(ctx, sound, *w, k);
}

void Command1_Click(table::Context& ctx, services::Sound& sound, int i) {
    ui::Window* w = Loaded(ctx);
    if (!w || (i != kOkButton && i != kCancelButton)) return;
    w->SetVisible(false);
    if (i != kCancelButton) return;
    auto& marks = State(ctx).toggledSinceLoad;
    for (int k = 0; k < table::kSettingsToggles; ++k)
        if (marks[static_cast<std::size_t>(k)]) Toggle(ctx, sound, *w, k);
    // Undone: a second Cancel has nothing left to take back.
    marks = {};
}

void UnloadSettings(table::Context& ctx) {
    if (ui::Window* w = ctx.scene.FindWindow(QString::fromLatin1(kWindow))) w->SetVisible(false);
    State(ctx).loaded = false;
}

}  // namespace kestra::settings
