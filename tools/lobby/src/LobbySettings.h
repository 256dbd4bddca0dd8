#pragma once
// What the lobby starts the client with, and the thirteen-field launch line built from it.

#include <QString>
#include <optional>

namespace kestra::lobby {

struct LobbySettings {
    QString title;          // the lobby window's own title
    QString account;        // field 1
    QString credential;     // field 2: never logged or shown
    QString server;         // field 3
    int port = 0;           // field 4
    QString location;       // field 5
    int proxyType = 0;      // field 6: 0 direct, 5 SOCKS5
    QString proxyHost;      // field 7
    int proxyPort = 0;      // field 8
    QString proxyUser;      // field 9
    QString proxyPassword;  // field 10: never logged or shown
    int mode = 0;           // field 11: 1 is automatic mode
    QString caption;        // field 13: the client's caption in automatic mode

    bool automatic() const { return mode == 1; }
};

// The title under which the client's window can be reached: the caption in automatic mode,
// the client's designed caption otherwise.
QString ClientWindowTitle(const LobbySettings& settings);

// Whether the client will find this lobby: in normal mode it looks only for the default title.
bool ClientFindsLobby(const LobbySettings& settings);

// The launch line; nothing when a text holds the field terminator "$". Numbers are passed as
// given, so that the client's own range checks can be exercised.
std::optional<QString> LaunchLine(const LobbySettings& settings);

// The same line with the credential and the proxy password masked, for the log and the window.
std::optional<QString> MaskedLaunchLine(const LobbySettings& settings);

// The text that stands for a secret wherever the lobby shows one.
inline constexpr const char* kMask = "****";

}  // namespace kestra::lobby
