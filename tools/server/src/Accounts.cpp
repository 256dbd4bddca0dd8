/*
 * Reads an account file into a hash keyed by account bytes and checks logins against it. Parse
 * checks each line in turn and skips any bad one, reporting it with its 1-based line number when
 * errors is given; Load adds only the file read. Check looks up the account and compares the
 * credentials with SameBytes, and Remember replaces an existing entry's profile in memory.
 */
#include "Accounts.h"

#include <QFile>
#include <QRegularExpression>

namespace kestra::server {

namespace {

// Refuses any byte outside 0x21-0x7E, so spaces, control bytes and non-ASCII bytes fail whether
// char is signed or not; an empty array is refused too.
bool IsPrintableAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (c < 0x21 || c > 0x7E) return false;
    return !bytes.isEmpty();
}

// ORs every byte difference without stopping early, and a size difference enters through the XOR
// of sizes; b is read modulo its size so a shorter b is never read past its end. The work depends
// only on a's length.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    unsigned diff = static_cast<unsigned>(a.size() ^ b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i]) ^
                static_cast<unsigned char>(b.isEmpty() ? 0 : b[i % b.size()]);
    return diff == 0;
}

}  // namespace

Accounts Accounts::Parse(const QByteArray& text, Coins startingCoins, QStringList* errors) {
    Accounts accounts;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const auto fail = [&](const char* why) {
            if (errors) errors->append(QStringLiteral("line %1: %2").arg(n + 1).arg(why));
        };
        // simplified collapses runs of whitespace, so the words split on single spaces.
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2) {
            fail("needs an account and a credential");
            continue;
        }
        Entry entry;
        entry.credential = words[1];
        entry.profile.account = QString::fromLatin1(words[0]);
        entry.profile.displayName = entry.profile.account;
        entry.profile.coins = startingCoins;
        if (!IsPrintableAscii(words[0]) || words[0].size() > 16 || !IsPrintableAscii(words[1]) ||
            words[1].size() > 200) {
            fail("account or credential is not printable ASCII of a usable length");
            continue;
        }
        bool ok = true;
        // A coins word that is not a whole number, such as 12.5, clears ok and the line is
        // refused.
        if (words.size() > 2) entry.profile.coins = words[2].toLongLong(&ok);
        if (!ok || entry.profile.coins < 0) {
            fail("coins are not a whole number of at least 0");
            continue;
        }
        // Any sex word other than "0" counts as 1.
        if (words.size() > 3) entry.profile.sex = words[3] == "0" ? 0 : 1;
        if (words.size() > 4) {
            // Accepts m3 or w10, for example, but refuses m0 and m11.
            static const QRegularExpression kFace(QStringLiteral("^[mw]([1-9]|10)$"));
            if (!kFace.match(QString::fromLatin1(words[4])).hasMatch()) {
                fail("face must be m or w and a number from 1 to 10");
                continue;
            }
            entry.profile.face = QString::fromLatin1(words[4]);
        } else {
            entry.profile.face =
                entry.profile.sex == 0 ? QStringLiteral("w1") : QStringLiteral("m1");
        }
        // The display name is rejoined with single spaces, so its original spacing is lost.
        if (words.size() > 5) entry.profile.displayName = QString::fromUtf8(words.mid(5).join(' '));
        // A repeated account replaces the entry from its earlier line.
        accounts.entries_.insert(words[0], entry);
    }
    return accounts;
}

std::optional<Accounts> Accounts::Load(const QString& path, Coins startingCoins,
                                       QStringList* errors) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errors) errors->append(QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    return Parse(file.readAll(), startingCoins, errors);
}

std::optional<Profile> Accounts::Check(const QByteArray& account,
                                       const QByteArray& credential) const {
    const auto it = entries_.constFind(account);
    if (it == entries_.cend()) {
        // An unknown account still compares the credential, against itself, so the time spent does
        // not reveal that the account is missing.
        SameBytes(credential, credential);  // spend the same work as a real comparison
        return std::nullopt;
    }
    if (!SameBytes(it->credential, credential)) return std::nullopt;
    return it->profile;
}

void Accounts::Remember(const Profile& profile) {
    const auto it = entries_.find(profile.account.toLatin1());
    // A profile whose account is not in the file is ignored.
    if (it != entries_.end()) it->profile = profile;
}

}  // namespace kestra::server
