#pragma once
// The table's sounds as the other subsystems ask for them. The sound subsystem owns the
// switches (music, effects, system sounds) and decides what each request plays.

#include <QString>

namespace kestra::services {

class Sound {
public:
    virtual ~Sound() = default;
    // Start-up: the sound paths, the output device and the looping background tune.
    virtual void SetUp() = 0;
    // The table window closes: whatever plays stops.
    virtual void Stop() = 0;
    // The countdown's tick in its last seconds.
    virtual void PlayPrompt() = 0;
    // One coin of a flight, and the stake confirmation.
    virtual void PlayCoin() = 0;
    // The click of a confirmed stake.
    virtual void PlayConfirmClick() = 0;
    // The end of a game silences the sound that is playing, when system sounds are on.
    virtual void StopSystemSound() = 0;
    // Another player's voice phrase: the file of that name in the voice folder, played once at
    // full volume whatever the switches. The caller gives a plain file name, never a path.
    virtual void PlayVoice(const QString& fileName) = 0;

    // The three switches the sound settings window offers, kept for the run only.
    virtual bool MusicOn() const = 0;
    virtual bool SystemSoundOn() const = 0;
    virtual bool EffectSoundOn() const = 0;
    // Music on starts the background tune again, looping at full volume; off stops whatever
    // plays.
    virtual void SetMusic(bool on) = 0;
    // Only the switch changes; nothing is played or stopped.
    virtual void SetSystemSound(bool on) = 0;
    virtual void SetEffectSound(bool on) = 0;
};

// No sound subsystem: every request is dropped. Chosen explicitly where sound is not wanted.
// The switches are only remembered, so that the settings window reads back what it set.
class NullSound final : public Sound {
public:
    void SetUp() override {}
    void Stop() override {}
    void PlayPrompt() override {}
    void PlayCoin() override {}
    void PlayConfirmClick() override {}
    void StopSystemSound() override {}
    void PlayVoice(const QString&) override {}
    bool MusicOn() const override { return music_; }
    bool SystemSoundOn() const override { return system_; }
    bool EffectSoundOn() const override { return effects_; }
    void SetMusic(bool on) override { music_ = on; }
    void SetSystemSound(bool on) override { system_ = on; }
    void SetEffectSound(bool on) override { effects_ = on; }

private:
    bool music_ = true;
    bool system_ = true;
    bool effects_ = true;
};

}  // namespace kestra::services
