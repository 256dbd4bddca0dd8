#pragma once
// The table's sounds: the looping background tune, the coin sound, the confirmation click and
// the countdown tick, each group behind its switch, all through one sound device that holds one
// sound at a time (starting a sound ends the one before, the tune included).

#include <QString>
#include <array>

#include "platform/SoundDevice.h"
#include "services/Sound.h"

namespace kestra::audio {

// The switches, all on at start-up and kept for the run only.
struct SoundSwitches {
    bool music = true;    // the background tune
    bool system = true;   // the confirmation click; the stop at the end of a game
    bool effects = true;  // the coin sound, the countdown tick, the sound layer itself
};

inline constexpr int kFullVolume = 3000;

class TableSound final : public services::Sound {
public:
    // `programFolder` is the client's own folder; the sounds lie beside it in common/.
    TableSound(platform::SoundDevice& device, QString programFolder);

    // services::Sound
    void SetUp() override;
    void Stop() override;
    void PlayPrompt() override;
    void PlayCoin() override;
    void PlayConfirmClick() override;
    void StopSystemSound() override;
    bool MusicOn() const override { return switches_.music; }
    bool SystemSoundOn() const override { return switches_.system; }
    bool EffectSoundOn() const override { return switches_.effects; }
    // Switching the tune on starts it again, looping; switching it off stops what plays.
    void SetMusic(bool on) override;
    void SetSystemSound(bool on) override { switches_.system = on; }
    void SetEffectSound(bool on) override { switches_.effects = on; }
    void PlayVoice(const QString& fileName) override;

    // The sound layer itself.
    void SetUpSoundPaths();
    void OpenSoundDevice();
    void PlaySound(const QString& path, bool loop);
    void StopSound();
    // v from 0 (30 dB down) to 3000 (full); any other value is ignored.
    void SetSoundVolume(int v);

    SoundSwitches& switches() { return switches_; }
    // Entry 1 is the tune, 2 to 5 the sounds set up but never played, 6 the countdown tick.
    const QString& SoundTable(int entry) const {
        return table_.at(static_cast<std::size_t>(entry));
    }
    const QString& effectFolder() const { return effectFolder_; }
    const QString& voiceFolder() const { return voiceFolder_; }

private:
    // Plays a file at full volume, the way every caller does.
    void PlayAtFullVolume(const QString& path, bool loop);

    platform::SoundDevice& device_;
    QString programFolder_;
    SoundSwitches switches_;
    std::array<QString, 7> table_{};  // entries 1 to 6
    QString effectFolder_;
    QString voiceFolder_;
    QString clickPath_;
};

}  // namespace kestra::audio
