// The lobby is minimised only once the table window is on the screen.

#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "platform/TurnTakingLobby.h"

namespace kestra::test {
namespace {

using platform::LobbyMessage;

const QString kLobby = QStringLiteral("Lobby");
// A system command carrying the minimise parameter; kRestore below carries the restore parameter.
constexpr LobbyMessage kMinimise{platform::kSysCommand, platform::kMinimizeCommand, 0};
constexpr LobbyMessage kRestore{platform::kSysCommand, platform::kRestoreCommand, 0};

class TurnTakingLobbyTest : public ::testing::Test {
protected:
    TurnTakingLobbyTest() { link.windows.insert(kLobby); }
    fakes::FakeLobby link;
    // Members are initialised in declaration order, so link exists before turns is built on it.
    platform::TurnTakingLobby turns{link};
};

// Two minimises posted while the table is hidden are delivered as one. Showing the table a second
// time sends nothing more. Once the table is shown, a minimise goes out at once.
TEST_F(TurnTakingLobbyTest, AMinimiseWaitsForTheTableAndIsSentOnce) {
    EXPECT_TRUE(turns.Post(kLobby, kMinimise));
    EXPECT_TRUE(turns.Post(kLobby, kMinimise));
    EXPECT_EQ(link.Minimizes(), 0);
    turns.SetTableShown(true);
    EXPECT_EQ(link.Minimizes(), 1);
    turns.SetTableShown(true);
    EXPECT_EQ(link.Minimizes(), 1);
    // Shown: at once.
    EXPECT_TRUE(turns.Post(kLobby, kMinimise));
    EXPECT_EQ(link.Minimizes(), 2);
}

// A restore posted while a minimise waits is sent, and the waiting minimise is never sent.
TEST_F(TurnTakingLobbyTest, ARestoreDropsAWaitingMinimise) {
    turns.Post(kLobby, kMinimise);
    EXPECT_TRUE(turns.Post(kLobby, kRestore));
    turns.SetTableShown(true);
    EXPECT_EQ(link.Minimizes(), 0);
    EXPECT_EQ(link.Restores(), 1);
}

TEST_F(TurnTakingLobbyTest, OtherMessagesAndAMissingLobbyPassThrough) {
    EXPECT_TRUE(turns.Post(kLobby, {771, 0, 0}));
    EXPECT_EQ(link.Codes(), std::vector<std::uint32_t>{771u});
    link.windows.clear();
    // With no lobby window left, Post returns false and keeps nothing waiting.
    EXPECT_FALSE(turns.Post(kLobby, kMinimise)) << "a lobby that is gone ends the program";
    EXPECT_FALSE(turns.holding());
}

}  // namespace
}  // namespace kestra::test
