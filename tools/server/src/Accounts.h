#pragma once
// The accounts the server lets in, read from a text file of one account per line:
//
//   account credential [coins [sex [face [display name...]]]]
//
// Blank lines and lines starting with '#' are skipped. The account and the credential are
// printable ASCII without spaces (the account at most 16 bytes); sex is 1 (male) or 0
// (female), face a code such as m3 or w10; the display name is the rest of the line (UTF-8)
// and defaults to the account. Coins default to the server's starting coins.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "Profile.h"

namespace kestra::server {

class Accounts {
public:
    // Lines that cannot be read are skipped and described in errors.
    static Accounts Parse(const QByteArray& text, Coins startingCoins, QStringList* errors);
    static std::optional<Accounts> Load(const QString& path, Coins startingCoins,
                                        QStringList* errors);

    // The profile of the account when the credential matches, else nothing. The comparison
    // takes the same time wherever the credentials differ.
    std::optional<Profile> Check(const QByteArray& account, const QByteArray& credential) const;

    // Keeps a player's coins and counts for his next login.
    void Remember(const Profile& profile);

    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        QByteArray credential;
        Profile profile;
    };
    QHash<QByteArray, Entry> entries_;
};

}  // namespace kestra::server
