#pragma once

#include "platform/App.h"

namespace kestra::platform::qt {

// Ends the Qt program: the event loop quits and the handler that asked stops at once.
class QtApp : public App {
public:
    bool Ended() const override { return ended_; }
    int exitCode() const override { return exitCode_; }
    void ReleaseFreedMemory() override;

protected:
    [[noreturn]] void EndWith(int exitCode) override;

private:
    bool ended_ = false;
    int exitCode_ = kNormalExit;
};

}  // namespace kestra::platform::qt
