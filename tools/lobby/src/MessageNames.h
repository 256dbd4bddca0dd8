#pragma once
// Short names for the lobby messages, for the log. Names never contain spaces, so a log line
// splits into its fields at spaces.

#include <QString>

#include "platform/LobbyLink.h"

namespace kestra::lobby {

// A message the client posted to the lobby.
QString ReceivedName(const platform::LobbyMessage& message);

// A message the lobby sends to the client's window.
QString SentName(std::uint32_t message);

}  // namespace kestra::lobby
