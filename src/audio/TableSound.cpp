/*
 * Maps each services::Sound request onto the one SoundDevice. SetUp fills the file paths, opens
 * and stops the device, and starts the looping tune; later calls play a file and then set full
 * gain. Each group is gated by its SoundSwitches entry, except PlayVoice, which always plays. A
 * failed Open, Stop, SetGain or Release turns the effects switch off.
 */
#include "audio/TableSound.h"

#include <cmath>

namespace kestra::audio {

namespace {

// The sound folders lie beside the program folder, in ../common/.
constexpr const char* kMusic[] = {"",          "majiang.wav", "dapai.wav", "qupai.wav",
                                  "xipai.wav", "zhise.wav",   "tishi.wav"};
constexpr const char* kCoinFile = "coin_move.wav";
constexpr int kTune = 1;
constexpr int kTick = 6;

}  // namespace

TableSound::TableSound(platform::SoundDevice& device, QString programFolder)
    : device_(device), programFolder_(std::move(programFolder)) {}

void TableSound::SetUpSoundPaths() {
    const QString common = programFolder_ + QStringLiteral("/../common/");
    // Fills entries 1 to 6 from kMusic, and entry 0 stays empty. For a program folder /p/bin, the
    // tick becomes /p/bin/../common/music/ followed by kMusic[6].
    for (int i = 1; i <= kTick; ++i)
        table_[static_cast<std::size_t>(i)] = common + QStringLiteral("music/") + kMusic[i];
    effectFolder_ = common + QStringLiteral("dhg/");
    voiceFolder_ = common + QStringLiteral("tianjin/");
    clickPath_ = common + QStringLiteral("pk/sys110.wav");
}

// A device that fails silences the effects for the rest of the run; nobody is told.
void TableSound::OpenSoundDevice() {
    if (!device_.Open()) switches_.effects = false;
}

void TableSound::StopSound() {
    if (!device_.Stop()) switches_.effects = false;
}

void TableSound::PlaySound(const QString& path, bool loop) {
    // A file that gives no sound plays nothing and changes no switch.
    device_.Play(path, loop);
}

void TableSound::SetSoundVolume(int v) {
    if (v < 0 || v > kFullVolume) return;
    // v - 3000 hundredths of a decibel.
    const double gain = std::pow(10.0, (v - kFullVolume) / 2000.0);
    if (!device_.SetGain(gain)) switches_.effects = false;
}

void TableSound::PlayAtFullVolume(const QString& path, bool loop) {
    PlaySound(path, loop);
    SetSoundVolume(kFullVolume);
}

void TableSound::SetUp() {
    SetUpSoundPaths();
    // The paths are set even with effects off, so SoundTable and the folders are filled either
    // way.
    if (!switches_.effects) return;
    OpenSoundDevice();
    StopSound();
    if (switches_.music) PlayAtFullVolume(table_[kTune], true);
}

void TableSound::Stop() {
    if (switches_.effects) StopSound();
}

void TableSound::PlayPrompt() {
    if (switches_.effects) PlayAtFullVolume(table_[kTick], false);
}

void TableSound::PlayCoin() {
    if (switches_.effects) PlayAtFullVolume(effectFolder_ + QLatin1String(kCoinFile), false);
}

void TableSound::PlayConfirmClick() {
    if (switches_.system) PlayAtFullVolume(clickPath_, false);
}

void TableSound::StopSystemSound() {
    if (!switches_.system) return;
    if (!device_.Release()) switches_.effects = false;
}

void TableSound::PlayVoice(const QString& fileName) {
    // Ends whatever plays, the tune included, before the phrase; no switch is checked on this
    // path.
    StopSound();
    PlayAtFullVolume(voiceFolder_ + fileName, false);
}

void TableSound::SetMusic(bool on) {
    switches_.music = on;
    if (on)
        PlayAtFullVolume(table_[kTune], true);
    else
        StopSound();
}

}  // namespace kestra::audio
