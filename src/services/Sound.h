#pragma once
// The table's sounds as the other subsystems ask for them. The sound subsystem owns the
// switches (music, effects, system sounds) and decides what each request plays.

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
};

// No sound subsystem: every request is dropped. Chosen explicitly where sound is not wanted.
class NullSound final : public Sound {
public:
    void SetUp() override {}
    void Stop() override {}
    void PlayPrompt() override {}
    void PlayCoin() override {}
    void PlayConfirmClick() override {}
    void StopSystemSound() override {}
};

}  // namespace kestra::services
