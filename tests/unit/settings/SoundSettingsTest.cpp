// The sound settings window: its load, the button that shows and hides it, the four toggles,
// OK and Cancel, and the hot key that unloads it.
#include "audio/TableSound.h"
#include "settings/SoundSettings.h"
#include "support/ClientFixture.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

// Key code sent as the hot key that unloads the settings window.
constexpr int kF1 = 112;
// Entries of the dialog button table.
constexpr int kOk = 0, kCancel = 2, kSwitchOff = 4, kSwitchOn = 5, kBlue = 6, kGreen = 7;

class SoundSettings : public ClientFixture {
protected:
    void SetUp() override {
        // The screen comes from the virtual Screen() so a subclass can change it before the login
        // fits the table.
        fake.screen.size = Screen();
        LogIn();
        // The window's placement below is measured from this table window's geometry.
        client->scene().main().SetGeometry({100, 50, 1000, 700});
        // Drops the sound calls the login made, so each test sees only its own.
        sound.calls.clear();
    }
    virtual platform::ScreenSize Screen() const { return {1024, 768}; }

    void SettingsButton() {
        Call([&] { client->Click("MainForm", "AnNiu", 3); });
    }
    // Toggles 0, 1 and 2 are music, system and effects sounds; toggle 3 is the table background.
    void Toggle(int k) {
        Call([&] { client->Click("VosSet", "Command2", k); });
    }
    // Command1 index 0 is OK and index 1 is Cancel.
    void Ok() {
        Call([&] { client->Click("VosSet", "Command1", 0); });
    }
    void Cancel() {
        Call([&] { client->Click("VosSet", "Command1", 1); });
    }
    ui::Window* Window() { return client->scene().FindWindow("VosSet"); }
    // False when no window exists, so it also holds before the first load and after an unload.
    bool Shown() { return Window() && Window()->visible(); }
    ui::Control& Settings(const char* name, int index) { return Window()->At(name, index); }
    // Turns an entry of the dialog button table into the sprite the client loaded for it.
    int Entry(int entry) {
        return client->context().sprites.dialogButtons[static_cast<std::size_t>(entry)];
    }
    int ToggleSprite(int k) { return Settings("Command2", k).sprite(); }
    const table::SoundSettingsState& State() { return table().soundSettings; }
};

TEST_F(SoundSettings, LoadingPlacesCaptionsTogglesAndButtons) {
    SettingsButton();
    ASSERT_TRUE(Shown());
    const ui::Window& w = *Window();
    EXPECT_EQ(w.caption(), QString::fromUtf8("声音设置"));
    EXPECT_DOUBLE_EQ(w.opacity(), 200.0 / 255.0);
    // 1.1 and 1.35 times its own size from the table window's right and bottom edges.
    EXPECT_EQ(w.geometry(), (ui::WindowGeometry{100 + 757, 50 + 253, 221, 331}));
    EXPECT_EQ(Settings("imgBackground", -1).picture(), "side_settings");

    // An entry of -1 means the control is checked by its picture name instead of its sprite.
    struct Case {
        const char* name;
        int index;
        ui::Rect place;
        int entry;            // -1: a design picture instead
        const char* picture;  // nullptr: none
    } cases[] = {
        {"Image1", 0, {16, 40, 91, 35}, -1, "settings_music"},
        {"Image1", 1, {16, 96, 91, 35}, -1, "settings_system"},
        {"Image1", 2, {16, 152, 91, 35}, -1, "settings_effects"},
        {"Image1", 3, {16, 208, 91, 35}, -1, "settings_table"},
        {"Command2", 0, {127, 43, 65, 30}, kSwitchOff, nullptr},
        {"Command2", 1, {127, 99, 65, 30}, kSwitchOff, nullptr},
        {"Command2", 2, {127, 155, 65, 30}, kSwitchOff, nullptr},
        // The table shows green: the toggle offers blue.
        {"Command2", 3, {127, 211, 65, 30}, kBlue, nullptr},
        {"Command1", 0, {28, 264, 65, 30}, kOk, nullptr},
        {"Command1", 1, {119, 264, 65, 30}, kCancel, nullptr},
    };
    for (const Case& c : cases) {
        const ui::Control& control = Settings(c.name, c.index);
        const std::string what = std::string(c.name) + "(" + std::to_string(c.index) + ")";
        EXPECT_EQ((ui::Rect{control.left(), control.top(), control.width(), control.height()}),
                  c.place)
            << what;
        EXPECT_TRUE(control.visible()) << what;
        if (c.entry >= 0) {
            EXPECT_EQ(control.sprite(), Entry(c.entry)) << what;
        }
        if (c.picture) {
            EXPECT_EQ(control.picture(), c.picture) << what;
        }
    }
    EXPECT_TRUE(State().loaded);
    EXPECT_THAT(State().toggledSinceLoad, ElementsAre(false, false, false, false));
}

// A loaded window's background toggle offers the background the table does not show, whatever
// the local player's voice set.
TEST_F(SoundSettings, TheBackgroundToggleIsLabelledFromTheBackgroundShown) {
    SettingsButton();
    // The three voice sets show that the background label depends only on the background shown.
    for (const char* voiceSet : {"27", "00", ""}) {
        table().players[0].voiceSet = voiceSet;
        for (bool blueShown : {false, true}) {
            // Toggles only when the shown background differs from the wanted one, so each pass
            // starts from the colour it names.
            if (State().altBackground != blueShown) Toggle(3);
            ASSERT_EQ(Main("Pic1").picture(), blueShown ? "table_blue" : "table_green");
            // Unloading and reloading means the label comes from the load itself rather than from
            // the last toggle.
            settings::UnloadSettings(client->context());
            SettingsButton();
            EXPECT_EQ(ToggleSprite(3), Entry(blueShown ? kGreen : kBlue))
                << voiceSet << (blueShown ? " blue" : " green") << " shown";
        }
    }
}

TEST_F(SoundSettings, TheButtonShowsAndHidesTheWindowAndKeepsItLoaded) {
    SettingsButton();
    // The mark left by this toggle shows later whether the window was loaded again.
    Toggle(1);
    SettingsButton();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(State().loaded) << "hidden, not unloaded";
    // From this table window the new place is 800 - 243.1 = 556.9, giving 557, and 600 - 446.85 =
    // 153.15, giving 153.
    client->scene().main().SetGeometry({0, 0, 800, 600});
    SettingsButton();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Window()->geometry(), (ui::WindowGeometry{557, 153, 221, 331}))
        << "placed again at every showing";
    EXPECT_TRUE(State().toggledSinceLoad[1]) << "not loaded again";
    EXPECT_EQ(ToggleSprite(1), Entry(kSwitchOn));
}

TEST_F(SoundSettings, ALockedButtonDoesNothing) {
    // A locked button neither creates nor shows the window. Locking it after the window is shown
    // does not hide it either.
    table().buttonLocked[3] = true;
    SettingsButton();
    EXPECT_EQ(Window(), nullptr);
    table().buttonLocked[3] = false;
    SettingsButton();
    EXPECT_TRUE(Shown());
    table().buttonLocked[3] = true;
    SettingsButton();
    EXPECT_TRUE(Shown());
}

TEST_F(SoundSettings, EachSoundToggleFlipsItsSwitchAndItsPicture) {
    SettingsButton();
    struct Case {
        int k;
        // Pointer to the recording device's flag for this sound, read through sound.*on.
        bool fakes::RecordingSound::*on;
        const char* word;
    } cases[] = {
        {0, &fakes::RecordingSound::music, "music"},
        {1, &fakes::RecordingSound::system, "system"},
        {2, &fakes::RecordingSound::effects, "effects"},
    };
    for (const Case& c : cases) {
        sound.calls.clear();
        // The first toggle switches the sound off; the switch then offers to turn it on, and the
        // toggle is marked.
        Toggle(c.k);
        EXPECT_FALSE(sound.*c.on) << c.word;
        EXPECT_EQ(ToggleSprite(c.k), Entry(kSwitchOn)) << c.word;
        EXPECT_TRUE(State().toggledSinceLoad[static_cast<std::size_t>(c.k)]) << c.word;
        // The second toggle returns the sound to its state at load, so its mark is cleared.
        Toggle(c.k);
        EXPECT_TRUE(sound.*c.on) << c.word;
        EXPECT_EQ(ToggleSprite(c.k), Entry(kSwitchOff)) << c.word;
        EXPECT_FALSE(State().toggledSinceLoad[static_cast<std::size_t>(c.k)]) << c.word;
        const QString word = QString::fromLatin1(c.word);
        EXPECT_THAT(sound.calls, ElementsAre(word + " off", word + " on"));
    }
    EXPECT_TRUE(Shown()) << "toggles leave the window open";
}

TEST_F(SoundSettings, OkKeepsAndCancelUndoesEveryToggleSinceTheLoad) {
    SettingsButton();
    Toggle(0);
    Toggle(2);
    Toggle(1);
    // Toggling system twice clears its mark, so Cancel leaves it alone.
    Toggle(1);  // twice: nothing to undo
    sound.calls.clear();
    Cancel();
    EXPECT_FALSE(Shown());
    // Cancel makes one call for each marked sound, switching music and effects back on, and resets
    // their switches.
    EXPECT_THAT(sound.calls, ElementsAre("music on", "effects on"));
    EXPECT_EQ(ToggleSprite(0), Entry(kSwitchOff));
    EXPECT_EQ(ToggleSprite(2), Entry(kSwitchOff));

    SettingsButton();
    Toggle(1);
    sound.calls.clear();
    // OK keeps the toggled state and makes no calls, so system stays off.
    Ok();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(sound.calls.isEmpty());
    EXPECT_FALSE(sound.system);
}

// The marks outlive OK: a load or a Cancel that undid them clears them.
TEST_F(SoundSettings, CancelAlsoUndoesWhatAnEarlierOkKept) {
    SettingsButton();
    // The mark set here survives OK, so the Cancel below still switches music back on.
    Toggle(0);
    Ok();
    EXPECT_FALSE(sound.music);
    SettingsButton();
    sound.calls.clear();
    Cancel();
    EXPECT_TRUE(sound.music);
    EXPECT_THAT(sound.calls, ElementsAre("music on"));
    EXPECT_THAT(State().toggledSinceLoad, ElementsAre(false, false, false, false));
}

// Nothing changed since the last Cancel: Cancel again changes nothing.
TEST_F(SoundSettings, ASecondCancelUndoesNothingMore) {
    SettingsButton();
    Toggle(0);
    Toggle(3);
    // This Cancel restores music and the green table and clears both marks.
    Cancel();
    ASSERT_TRUE(sound.music);
    ASSERT_EQ(Main("Pic1").picture(), "table_green");
    // With no marks left, repeated Cancels must call nothing and change neither the sound nor the
    // table.
    for (int again = 0; again < 2; ++again) {
        SettingsButton();
        sound.calls.clear();
        Cancel();
        EXPECT_TRUE(sound.calls.isEmpty()) << again;
        EXPECT_TRUE(sound.music) << again;
        EXPECT_EQ(Main("Pic1").picture(), "table_green") << again;
        EXPECT_EQ(ToggleSprite(0), Entry(kSwitchOff)) << again;
    }
    // A change after the Cancel is undone by the next one as before.
    SettingsButton();
    // Effects go off and OK keeps the mark, so the next Cancel switches effects back on.
    Toggle(2);
    Ok();
    SettingsButton();
    Cancel();
    EXPECT_TRUE(sound.effects);
    EXPECT_TRUE(sound.music);
}

TEST_F(SoundSettings, TheBackgroundToggleSwapsTheTableBetweenGreenAndBlue) {
    SettingsButton();
    ui::Control& pic1 = Main("Pic1");
    ASSERT_EQ(pic1.picture(), "table_green");
    // The table turns blue and the toggle then offers green; a second toggle reverses both.
    Toggle(3);
    EXPECT_EQ(pic1.picture(), "table_blue");
    EXPECT_TRUE(State().altBackground);
    EXPECT_EQ(ToggleSprite(3), Entry(kGreen));
    Toggle(3);
    EXPECT_EQ(pic1.picture(), "table_green");
    EXPECT_FALSE(State().altBackground);
    EXPECT_EQ(ToggleSprite(3), Entry(kBlue));
    Toggle(3);
    // The third toggle turned the table blue again and marked it; Cancel puts the green back
    // without any sound call.
    Cancel();
    EXPECT_EQ(pic1.picture(), "table_green") << "Cancel puts the green back";
    EXPECT_FALSE(State().altBackground);
    EXPECT_TRUE(sound.calls.isEmpty());
}

TEST_F(SoundSettings, TheHotKeyUnloadsTheWindow) {
    SettingsButton();
    Toggle(0);
    Toggle(2);
    // The hot key hides the window and clears its loaded state, unlike the settings button, which
    // only hides it.
    Call([&] { client->KeyDown("MainForm", kF1); });
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(State().loaded);

    SettingsButton();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(State().loaded);
    EXPECT_THAT(State().toggledSinceLoad, ElementsAre(false, false, false, false));
    // A reloaded window offers to switch every sound off, even the ones that are off.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ToggleSprite(k), Entry(kSwitchOff)) << k;
    sound.calls.clear();
    Cancel();
    EXPECT_TRUE(sound.calls.isEmpty()) << "nothing toggled since the load";
    EXPECT_FALSE(sound.music);
    EXPECT_FALSE(sound.effects);
}

TEST_F(SoundSettings, UnloadingAWindowNeverShownCreatesNone) {
    // Unloading before any showing must not create the window.
    settings::UnloadSettings(client->context());
    EXPECT_EQ(Window(), nullptr);
}

class SmallScreenSettings : public SoundSettings {
protected:
    // The 800 by 600 screen gives the 0.78125 table scale checked below.
    platform::ScreenSize Screen() const override { return {800, 600}; }
};

TEST_F(SmallScreenSettings, TheBackgroundToggleOnlyMarksItself) {
    ASSERT_DOUBLE_EQ(client->fit().scale, 0.78125);
    SettingsButton();
    const QString before = Main("Pic1").picture();
    const int sprite = ToggleSprite(3);
    // At this scale the background toggle changes neither the picture nor its own sprite nor
    // altBackground; it only sets mark 3.
    Toggle(3);
    EXPECT_EQ(Main("Pic1").picture(), before);
    EXPECT_EQ(ToggleSprite(3), sprite);
    EXPECT_FALSE(State().altBackground);
    EXPECT_TRUE(State().toggledSinceLoad[3]);
    // Cancel undoes mark 3, but the background never changed, so the picture stays as it was.
    Cancel();
    EXPECT_EQ(Main("Pic1").picture(), before);
    EXPECT_FALSE(State().altBackground);
}

// The real sound subsystem behind the window, on the recording sound device.
class SettingsWithTableSound : public SoundSettings {
protected:
    SettingsWithTableSound() {
        // The old client lets go of the platform's callbacks before the new one takes them.
        client.reset();
        // tableSound is a member of this class, so it is built before this body runs and already
        // exists when the new client receives it.
        client = std::make_unique<client::Client>(bundle, tableSound);
    }
    void SetUp() override {
        SoundSettings::SetUp();
        fake.sound.calls.clear();
    }
    // A real TableSound playing through the fake sound device, so the device's calls show what the
    // sound subsystem does.
    audio::TableSound tableSound{fake.sound, QStringLiteral("/opt/kestra/kst")};
};

TEST_F(SettingsWithTableSound, MusicOffStopsTheTuneAndCancelStartsItAgain) {
    SettingsButton();
    // Switching music off stops the tune and nothing else.
    Toggle(0);
    EXPECT_FALSE(tableSound.MusicOn());
    EXPECT_THAT(fake.sound.calls, ElementsAre("stop"));
    fake.sound.calls.clear();
    // Cancel starts majiang.wav again as a loop at gain 1.
    Cancel();
    EXPECT_TRUE(tableSound.MusicOn());
    EXPECT_THAT(fake.sound.calls, ElementsAre("play majiang.wav loop", "gain 1"));
}

TEST_F(SettingsWithTableSound, SoundSwitchesSilenceTheirGroupsAndPlayNothing) {
    SettingsButton();
    // Switching system and effects sounds off makes no device call at the moment of the switch.
    Toggle(1);
    Toggle(2);
    EXPECT_TRUE(fake.sound.calls.isEmpty());
    // With both groups off, the click and the coin play nothing.
    tableSound.PlayConfirmClick();
    tableSound.PlayCoin();
    EXPECT_TRUE(fake.sound.calls.isEmpty()) << "no click, no coin";
    // With system sounds back on, the confirm click plays sys110.wav at gain 1.
    Toggle(1);
    tableSound.PlayConfirmClick();
    EXPECT_THAT(fake.sound.calls, ElementsAre("play sys110.wav", "gain 1"));
}

}  // namespace
}  // namespace kestra::test
