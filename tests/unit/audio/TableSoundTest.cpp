// The table's sounds on a recording sound device: what each request plays, in order, behind
// which switch, and what a failing device or a missing file does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/TableSound.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrint.h"

namespace kestra::test {
namespace {

using ::testing::ElementsAre;

// The fixture's SetUp runs the device start-up and then clears the recorded calls, so each test
// sees only the calls its own requests make.
class TableSound : public ::testing::Test {
protected:
    void SetUp() override {
        sound.SetUp();
        device.calls.clear();
    }
    fakes::FakeSound device;
    audio::TableSound sound{device, QStringLiteral("/opt/kestra/kst")};
};

// This test uses no fixture, so the start-up calls are seen: open, a stop before the looping tune,
// then full gain. Paths are the program folder joined with "/../common/…", left unresolved.
TEST(TableSoundStartUp, OpensTheDeviceAndLoopsTheTuneAtFullVolume) {
    fakes::FakeSound device;
    audio::TableSound sound(device, QStringLiteral("/opt/kestra/kst"));
    sound.SetUp();
    EXPECT_THAT(device.calls, ElementsAre("open", "stop", "play majiang.wav loop", "gain 1"));
    EXPECT_EQ(sound.SoundTable(1), "/opt/kestra/kst/../common/music/majiang.wav");
    EXPECT_EQ(sound.SoundTable(6), "/opt/kestra/kst/../common/music/tishi.wav");
    EXPECT_EQ(sound.effectFolder(), "/opt/kestra/kst/../common/dhg/");
    EXPECT_EQ(sound.voiceFolder(), "/opt/kestra/kst/../common/tianjin/");
}

// Each play is recorded with its own gain call after it.
TEST_F(TableSound, AConfirmedStakePlaysTheClickThenTheCoin) {
    sound.PlayConfirmClick();
    sound.PlayCoin();
    EXPECT_THAT(device.calls,
                ElementsAre("play sys110.wav", "gain 1", "play coin_move.wav", "gain 1"));
}

// The effects switch covers prompt, coin and Stop. The confirm click still plays until the system
// switch is off, and StopSystemSound then makes no call either.
TEST_F(TableSound, EachGroupIsSilentWithItsSwitchOff) {
    sound.switches().effects = false;
    sound.PlayPrompt();
    sound.PlayCoin();
    sound.Stop();
    EXPECT_TRUE(device.calls.isEmpty()) << "no tick, no coin, no stop without effects";
    sound.PlayConfirmClick();
    EXPECT_THAT(device.calls, ElementsAre("play sys110.wav", "gain 1"));
    device.calls.clear();
    sound.switches().system = false;
    sound.PlayConfirmClick();
    sound.StopSystemSound();
    EXPECT_TRUE(device.calls.isEmpty());
}

// A missing file only skips that play; unlike a failing device, it leaves the effects switch on.
TEST_F(TableSound, AMissingFilePlaysNothingAndLeavesTheSwitchesOn) {
    device.missing << QStringLiteral("coin_move.wav");
    const auto before = device.played.size();
    sound.PlayCoin();
    EXPECT_EQ(device.played.size(), before);
    EXPECT_TRUE(sound.switches().effects);
}

// 3001, -1 and 100000 make no call, while 0 and 1000 are taken. Attenuation is (3000 − v)/100 dB,
// and gain is 10^(−dB/20): for v=0 that is 30 dB and 10^−1.5 ≈ 0.0316228; for v=1000 it is 20 dB
// and 0.1.
TEST_F(TableSound, VolumeIsInHundredthsOfADecibelAndOutOfRangeIsIgnored) {
    for (int v : {3001, -1, 100000}) sound.SetSoundVolume(v);
    EXPECT_TRUE(device.calls.isEmpty());
    sound.SetSoundVolume(0);     // 30 dB down
    sound.SetSoundVolume(1000);  // 20 dB down
    EXPECT_THAT(device.calls, ElementsAre("gain 0.0316228", "gain 0.1"));
}

// A failing device during start-up clears only the effects switch, so later prompt and coin
// requests reach the device not at all.
TEST(TableSoundFailure, AFailingDeviceSilencesTheEffectsQuietly) {
    fakes::FakeSound device;
    device.fails = true;
    audio::TableSound sound(device, QStringLiteral("/opt/kestra/kst"));
    sound.SetUp();
    EXPECT_FALSE(sound.switches().effects);
    EXPECT_TRUE(sound.switches().music) << "only the effects are cleared";
    device.calls.clear();
    sound.PlayPrompt();
    sound.PlayCoin();
    EXPECT_TRUE(device.calls.isEmpty());
}

// StopSystemSound records "release" and Stop records "stop", in the order called.
TEST_F(TableSound, TheEndOfAGameAndTheWindowCloseStopWhatPlays) {
    sound.StopSystemSound();
    sound.Stop();
    EXPECT_THAT(device.calls, ElementsAre("release", "stop"));
}

// Across the off and on calls, the device sees one stop, then the tune played looped at full gain.
TEST_F(TableSound, SwitchingTheMusicBackOnStartsTheTuneAgain) {
    sound.SetMusic(false);
    sound.SetMusic(true);
    EXPECT_THAT(device.calls, ElementsAre("stop", "play majiang.wav loop", "gain 1"));
}

}  // namespace
}  // namespace kestra::test
