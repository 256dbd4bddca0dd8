#pragma once

namespace kestra::platform {

// Thrown by App::End so that the handler which ended the program stops where it is; the
// platform catches it where it calls into client code.
struct ProgramEnded {};

// The program's exit codes: 0 for a normal close, 1 for an end that is a failure, so that
// whatever started the program can tell them apart.
inline constexpr int kNormalExit = 0;
inline constexpr int kFailureExit = 1;

class App {
public:
    virtual ~App() = default;
    // Ends the program: no further handler runs, and the caller does not return.
    [[noreturn]] void End() {
        EndWith(kNormalExit);
        throw ProgramEnded{};  // EndWith never returns; this keeps the compiler sure of it
    }
    // Ends the program because something failed (start-up, a lost lobby, an overflow, a login
    // refused): the same, with the failure's exit code.
    [[noreturn]] void Fail() {
        EndWith(kFailureExit);
        throw ProgramEnded{};
    }
    virtual bool Ended() const = 0;
    virtual int exitCode() const = 0;
    // Gives the memory the program has freed back to the system. The allocator keeps freed
    // pages otherwise, and a long session's churn would leave the process ever larger.
    virtual void ReleaseFreedMemory() = 0;

protected:
    [[noreturn]] virtual void EndWith(int exitCode) = 0;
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
