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
    // Every request as a word: "setup", "stop", "prompt", "coin", "click", "stop-system".
    QStringList calls;
    // Called after each request is recorded (tests that count coins as they are made).
    std::function<void(const QString&)> onCall;

    void SetUp() override { Record("setup"); }
    void Stop() override { Record("stop"); }
    void PlayPrompt() override { Record("prompt"); }
    void PlayCoin() override { Record("coin"); }
    void PlayConfirmClick() override { Record("click"); }
    void StopSystemSound() override { Record("stop-system"); }

    int Count(const QString& call) const { return static_cast<int>(calls.count(call)); }

private:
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
