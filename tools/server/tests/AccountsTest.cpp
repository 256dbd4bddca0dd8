/*
 * Checks the account list. Parse reads one whitespace-separated entry per line: account,
 * credential, then optional coins, sex, face and display name. It skips blank and # lines, keeps
 * out any line that has an error while listing that error, and fills in defaults. Check finds an
 * entry only by exact account and credential, and Remember stores a changed profile so the next
 * Check returns it.
 */
#include <gtest/gtest.h>

#include "Accounts.h"

namespace kestra::server {
namespace {

// Alice's name is everything after the face field, inner space included; carol's coins, dave's
// face and lonely's missing credential are the three faulty lines.
const QByteArray kFile =
    "# account credential coins sex face name\n"
    "\n"
    "alice  pa55   5000 0 w3 小 李\n"
    "bob    secret\n"
    "carol  x      lots\n"
    "dave   y      100  1 z9\n"
    "lonely\n";

TEST(Accounts, ReadsEntriesAndDefaults) {
    QStringList errors;
    const Accounts accounts = Accounts::Parse(kFile, 777, &errors);
    // A line with an error is not kept at all, so only alice and bob count.
    EXPECT_EQ(accounts.size(), 2);
    EXPECT_EQ(errors.size(), 3);  // carol's coins, dave's face, lonely's missing credential

    const auto alice = accounts.Check("alice", "pa55");
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->coins, 5000);
    EXPECT_EQ(alice->sex, 0);
    EXPECT_EQ(alice->face, "w3");
    EXPECT_EQ(alice->displayName, QStringLiteral("小 李"));

    const auto bob = accounts.Check("bob", "secret");
    ASSERT_TRUE(bob);
    // 777 is the coin default handed to Parse; the missing name falls back to the account and the
    // face to m1.
    EXPECT_EQ(bob->coins, 777);
    EXPECT_EQ(bob->displayName, "bob");
    EXPECT_EQ(bob->face, "m1");
}

TEST(Accounts, RefusesWrongCredentialsAndUnknownAccounts) {
    const Accounts accounts = Accounts::Parse(kFile, 777, nullptr);
    // Prefix, extension, empty credential, unknown account and a change of case all fail: both
    // fields must match exactly.
    const QByteArray wrong[][2] = {
        {"alice", "pa56"}, {"alice", "pa5"},   {"alice", "pa555"},
        {"alice", ""},     {"nobody", "pa55"}, {"ALICE", "pa55"},
    };
    for (const auto& w : wrong) EXPECT_FALSE(accounts.Check(w[0], w[1])) << w[0].constData();
}

TEST(Accounts, RemembersCoinsForTheNextLogin) {
    Accounts accounts = Accounts::Parse(kFile, 777, nullptr);
    Profile bob = *accounts.Check("bob", "secret");
    bob.coins = 1234;
    accounts.Remember(bob);
    EXPECT_EQ(accounts.Check("bob", "secret")->coins, 1234);
}

}  // namespace
}  // namespace kestra::server
