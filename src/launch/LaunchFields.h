#pragma once
// The thirteen "$"-terminated fields the lobby starts the client with.

#include <QString>
#include <optional>

namespace kestra::launch {

struct LaunchFields {
    QString account;        // 1: ASCII, at most 16 characters
    QString credential;     // 2: ASCII, at most 228 characters; forgotten once the login is built
    QString host;           // 3
    int port = 0;           // 4
    QString location;       // 5
    int proxyType = 0;      // 6: 0 direct, 5 SOCKS5, anything else connects nowhere
    QString proxyHost;      // 7
    int proxyPort = 0;      // 8
    QString proxyUser;      // 9: at most 255 characters
    QString proxyPassword;  // 10: at most 255 characters
    double mode = 0;        // 11: 1 is automatic mode
    QString lobbyTitle;     // 12: used in automatic mode only
    QString caption;        // 13: used in automatic mode only

    bool watching = false;  // the line does not end with "$"
    double watchStat = 0;   // the number after field 5 of a watching line
    int fieldsPresent = 0;

    bool automatic() const { return mode == 1; }
};

inline constexpr int kMaxAccountChars = 16;
inline constexpr int kMaxCredentialChars = 228;
inline constexpr int kMaxProxyCredentialChars = 255;

// The launch line is the program's arguments joined with single spaces, then trimmed.
QString JoinLaunchLine(const QStringList& arguments);

// Parses a trimmed, non-empty launch line; nothing when a field is not a number where one is
// required, out of range, or a text the login frame or proxy login cannot carry.
std::optional<LaunchFields> ParseLaunchLine(const QString& line);

}  // namespace kestra::launch
