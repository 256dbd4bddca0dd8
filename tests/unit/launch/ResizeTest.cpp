/*
 * Checks MainFormResized. Restoring the table window to normal minimises the lobby under its
 * title, asks once to raise the table window and clears expiryCount. If the hot key had hidden the
 * table, restoring it also ends automatic play and clears both hot-key flags. Minimising changes
 * nothing, and a missing lobby ends the program.
 */
#include "support/ClientFixture.h"

namespace kestra::test {
namespace {

class Resize : public ClientFixture {
protected:
    // Every test begins from a successful start with the default launch line.
    void SetUp() override { ASSERT_TRUE(Start()); }
    void Resized(ui::WindowState state) {
        Call([&] { client->MainFormResized(state); });
    }
};

TEST_F(Resize, RestoringTheTableMinimisesTheLobby) {
    table().expiryCount = 3;
    table().autoPlay = true;
    table().turnLength = 9;
    const int raises = client->scene().main().raiseRequests();
    Resized(ui::WindowState::Normal);
    EXPECT_EQ(fake.lobby.Minimizes(), 1);
    EXPECT_EQ(fake.lobby.posts.back().title, QString::fromUtf8("Morrow山庄"));
    EXPECT_EQ(client->scene().main().raiseRequests(), raises + 1);
    EXPECT_EQ(table().expiryCount, 0);
    // Not hidden by the hot key: the pace stays as it was.
    EXPECT_TRUE(table().autoPlay);
    EXPECT_EQ(table().turnLength, 9);
    EXPECT_FALSE(fake.app.Ended());
}

TEST_F(Resize, RestoringAfterTheHotKeyHidTheTableEndsAutomaticPlay) {
    table().hiddenByHotKey = true;
    table().hotKeyPressed = true;
    table().autoPlay = true;
    Resized(ui::WindowState::Normal);
    EXPECT_FALSE(table().autoPlay);
    // Ending automatic play sets turnLength to 2, not back to the 15 that a normal start sets.
    EXPECT_EQ(table().turnLength, 2);
    EXPECT_FALSE(table().hiddenByHotKey);
    EXPECT_FALSE(table().hotKeyPressed);
}

TEST_F(Resize, MinimisingDoesNothing) {
    table().expiryCount = 3;
    const auto posts = fake.lobby.posts.size();
    const int raises = client->scene().main().raiseRequests();
    Resized(ui::WindowState::Minimized);
    EXPECT_EQ(fake.lobby.posts.size(), posts);
    EXPECT_EQ(client->scene().main().raiseRequests(), raises);
    EXPECT_EQ(table().expiryCount, 3);
    EXPECT_EQ(client->scene().main().state(), ui::WindowState::Minimized);
}

TEST_F(Resize, AMissingLobbyEndsTheProgram) {
    fake.lobby.windows.clear();
    Resized(ui::WindowState::Normal);
    EXPECT_TRUE(fake.app.Ended());
}

}  // namespace
}  // namespace kestra::test
