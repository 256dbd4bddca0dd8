/*
 * Maps lobby message numbers to short names, with one mapping for what the client posts and
 * another for what the lobby sends. The same number can get different names depending on
 * direction. Numbers outside either switch become "unknown".
 */
#include "MessageNames.h"

#include "table/Lobby.h"

namespace kestra::lobby {

namespace m = table::lobbymsg;

QString ReceivedName(const platform::LobbyMessage& message) {
    switch (message.message) {
        case m::kConnecting:
            return QStringLiteral("connecting");
        // Received, this number is "connected"; sent, it is "leave-unless-busy". Names follow the
        // direction, not the number.
        case m::kLoginWritten:
            return QStringLiteral("connected");
        case m::kLeave:
            return QStringLiteral("not-in-hand");
        case m::kInHand:
            return QStringLiteral("in-hand");
        case m::kLoginPending:
            return QStringLiteral("login-pending");
        case m::kHandStarted:
            return QStringLiteral("hand-started");
        // A system command is split by its wParam into restore, minimise or a generic name.
        case platform::kSysCommand:
            if (message.wParam == platform::kRestoreCommand) return QStringLiteral("restore");
            if (message.wParam == platform::kMinimizeCommand) return QStringLiteral("minimise");
            return QStringLiteral("system-command");
    }
    return QStringLiteral("unknown");
}

QString SentName(std::uint32_t message) {
    switch (message) {
        case m::kInHand:
            return QStringLiteral("ask-in-hand");
        case m::kLoginWritten:
            return QStringLiteral("leave-unless-busy");
        case m::kLeave:
            return QStringLiteral("leave");
        case m::kConnecting:
            return QStringLiteral("connect");
    }
    return QStringLiteral("unknown");
}

}  // namespace kestra::lobby
