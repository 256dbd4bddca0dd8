#pragma once
// Sound and chat services that record what the table asked of them, in order.

#include <QString>
#include <QStringList>
#include <functional>

#include "services/ChatLog.h"
#include "services/Sound.h"

namespace kestra::fakes {

class RecordingSound final : public services::Sound {
public:
    // Every request as a word: "setup", "stop", "prompt", "coin", "click", "stop-system", and
    // the switches as "music on", "system off", "effects on", ...
    QStringList calls;
    // The switches as the sound subsystem keeps them, all on at start-up.
    bool music = true;
    bool system = true;
    bool effects = true;
    // Called after each request is recorded (tests that count coins as they are made).
    std::function<void(const QString&)> onCall;

    void SetUp() override { Record("setup"); }
    void Stop() override { Record("stop"); }
    void PlayPrompt() override { Record("prompt"); }
    void PlayCoin() override { Record("coin"); }
    void PlayConfirmClick() override { Record("click"); }
    void StopSystemSound() override { Record("stop-system"); }
    bool MusicOn() const override { return music; }
    bool SystemSoundOn() const override { return system; }
    bool EffectSoundOn() const override { return effects; }
    void SetMusic(bool on) override { Switch("music", music, on); }
    void SetSystemSound(bool on) override { Switch("system", system, on); }
    void SetEffectSound(bool on) override { Switch("effects", effects, on); }
    void PlayVoice(const QString& fileName) override { Record("voice " + fileName); }

    int Count(const QString& call) const { return static_cast<int>(calls.count(call)); }

private:
    void Switch(const char* name, bool& value, bool on) {
        value = on;
        Record(QString::fromLatin1(name) + (on ? QStringLiteral(" on") : QStringLiteral(" off")));
    }
    void Record(const QString& call) {
        calls << call;
        if (onCall) onCall(call);
    }
};

class RecordingChatLog final : public services::ChatLog {
public:
    int clears = 0;
    void Clear() override { ++clears; }
};

}  // namespace kestra::fakes
