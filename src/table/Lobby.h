#pragma once
// The client's side of the lobby window: status messages, restore and minimise. The lobby is
// looked up afresh on every call, and a lobby that cannot be found where it is needed ends
// the program.

#include <QString>

#include "platform/App.h"
#include "platform/LobbyLink.h"

namespace kestra::table {

namespace lobbymsg {
inline constexpr std::uint32_t kConnecting = 22;
inline constexpr std::uint32_t kLoginWritten = 771;
inline constexpr std::uint32_t kLeave = 1024;
inline constexpr std::uint32_t kInHand = 1125;
inline constexpr std::uint32_t kLoginPending = 1126;
inline constexpr std::uint32_t kHandStarted = 1127;
}  // namespace lobbymsg

class Lobby {
public:
    Lobby(platform::LobbyLink& link, platform::App& app) : link_(link), app_(app) {}

    // Empty until start-up has read the launch line; with no title, nothing is found.
    void SetTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }

    bool Exists();
    // Posts code with both parameters 0; nothing when the lobby is not there.
    void Notify(std::uint32_t code);
    // Restores the lobby window; ends the program when it is gone. Before the title is known
    // (a failure early in start-up) there is no lobby to restore and nothing happens.
    void Restore();
    // Minimises the lobby window; ends the program when it is gone.
    void Minimize();
    // From now on, ends the program as a lost lobby the moment the lobby window goes away,
    // wherever the client is: nothing else would tell a client back at the lobby.
    void EndWhenGone();

private:
    void SystemCommand(std::uint32_t command);

    platform::LobbyLink& link_;
    platform::App& app_;
    QString title_;
};

}  // namespace kestra::table
