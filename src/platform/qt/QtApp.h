#pragma once

#include "platform/App.h"

namespace kestra::platform::qt {

// Ends the Qt program: the event loop quits and the handler that asked stops at once.
class QtApp : public App {
public:
    [[noreturn]] void End() override;
    bool Ended() const override { return ended_; }

private:
    bool ended_ = false;
};

}  // namespace kestra::platform::qt
