#pragma once

namespace kestra::platform {

// Thrown by App::End so that the handler which ended the program stops where it is; the
// platform catches it where it calls into client code.
struct ProgramEnded {};

class App {
public:
    virtual ~App() = default;
    // Ends the program: no further handler runs, and the caller does not return.
    [[noreturn]] virtual void End() = 0;
    virtual bool Ended() const = 0;
};

}  // namespace kestra::platform

namespace kestra::platform {

// Runs client code from a platform callback: a handler that ended the program stops there.
template <typename F>
void Guard(F&& handler) {
    try {
        handler();
    } catch (const ProgramEnded&) {
    }
}

}  // namespace kestra::platform
