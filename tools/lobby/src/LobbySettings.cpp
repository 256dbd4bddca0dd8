/*
 * Builds the client's launch line from the lobby settings and decides, from the mode, which window
 * title the client will use and whether it will find the lobby. LaunchLine and MaskedLaunchLine
 * share one joining helper and differ only in the two secrets they pass. The masked form is built
 * only after the real line has been shown to be buildable, so the two always agree on whether a
 * line exists.
 */
#include "LobbySettings.h"

#include <QStringList>

#include "launch/Startup.h"

namespace kestra::lobby {

namespace {

// Every field is followed by "$", so the line also ends with one. A "$" inside any field makes the
// whole line impossible. For example, default settings give "$$$0$$0$$0$$$0$$$".
std::optional<QString> Join(const LobbySettings& s, const QString& credential,
                            const QString& proxyPassword) {
    const QStringList fields{s.account,
                             credential,
                             s.server,
                             QString::number(s.port),
                             s.location,
                             QString::number(s.proxyType),
                             s.proxyHost,
                             QString::number(s.proxyPort),
                             s.proxyUser,
                             proxyPassword,
                             QString::number(s.mode),
                             s.title,
                             s.caption};
    QString line;
    for (const QString& field : fields) {
        if (field.contains('$')) return std::nullopt;
        line += field + '$';
    }
    return line;
}

// An empty secret stays empty, so the masked line still shows that none was given. Any other
// secret becomes kMask whatever its length, so its length is not shown either.
QString Masked(const QString& secret) {
    return secret.isEmpty() ? QString() : QString::fromLatin1(kMask);
}

}  // namespace

QString ClientWindowTitle(const LobbySettings& settings) {
    return settings.automatic() ? settings.caption : QString::fromLatin1(launch::kDefaultCaption);
}

bool ClientFindsLobby(const LobbySettings& settings) {
    return settings.automatic() || settings.title == QString::fromUtf8(launch::kDefaultLobbyTitle);
}

std::optional<QString> LaunchLine(const LobbySettings& settings) {
    return Join(settings, settings.credential, settings.proxyPassword);
}

std::optional<QString> MaskedLaunchLine(const LobbySettings& settings) {
    // The real secrets decide whether the line can be built at all.
    if (!LaunchLine(settings)) return std::nullopt;
    return Join(settings, Masked(settings.credential), Masked(settings.proxyPassword));
}

}  // namespace kestra::lobby
