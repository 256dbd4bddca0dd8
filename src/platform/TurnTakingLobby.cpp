/*
 * Holds back a lobby minimise until the table is shown, and lets a restore cancel it.
 */
#include "platform/TurnTakingLobby.h"

namespace kestra::platform {

namespace {

bool IsSystemCommand(const LobbyMessage& m, std::uint32_t command) {
    return m.message == kSysCommand && m.wParam == command;
}

}  // namespace

void TurnTakingLobby::SetTableShown(bool shown) {
    tableShown_ = shown;
    // Hiding the table keeps a held minimise. Showing the table sends it once and clears it.
    if (!shown || !held_) return;
    const QString title = *held_;
    held_.reset();
    link_.Post(title, {kSysCommand, kMinimizeCommand, 0});
}

bool TurnTakingLobby::Post(const QString& title, const LobbyMessage& message) {
    if (IsSystemCommand(message, kMinimizeCommand) && !tableShown_) {
        if (!link_.Find(title)) return false;
        // Only one minimise is held; a second one before the table shows replaces the title.
        held_ = title;
        return true;
    }
    if (IsSystemCommand(message, kRestoreCommand)) held_.reset();
    return link_.Post(title, message);
}

}  // namespace kestra::platform
