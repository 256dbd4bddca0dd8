/*
 * Each call looks up the lobby window afresh by its title. SystemCommand ends the program through
 * Fail when the window is missing or the post fails. Notify just skips.
 */
#include "table/Lobby.h"

namespace kestra::table {

bool Lobby::Exists() {
    return !title_.isEmpty() && link_.Find(title_);
}

void Lobby::Notify(std::uint32_t code) {
    if (Exists()) link_.Post(title_, {code, 0, 0});
}

void Lobby::Restore() {
    if (title_.isEmpty()) return;
    SystemCommand(platform::kRestoreCommand);
}

void Lobby::Minimize() {
    SystemCommand(platform::kMinimizeCommand);
}

void Lobby::EndWhenGone() {
    if (!title_.isEmpty()) link_.Watch(title_, [this] { app_.Fail(); });
}

void Lobby::SystemCommand(std::uint32_t command) {
    if (!Exists() || !link_.Post(title_, {platform::kSysCommand, command, 0})) app_.Fail();
}

}  // namespace kestra::table
