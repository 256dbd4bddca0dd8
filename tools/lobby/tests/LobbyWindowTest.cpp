// The lobby window: it minimises and restores itself on the client's system commands, sends
// from its buttons, and never shows a secret in the clear.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "LobbyWindow.h"
#include "PrivateLinkDir.h"

namespace kestra::lobby {
namespace {

// Both secrets are set so the window's masking can be checked, and the title is non-ASCII.
LobbySettings Settings() {
    LobbySettings s;
    s.title = QString::fromUtf8("Morrow山庄");
    s.account = "alice";
    s.credential = "s3cret";
    s.proxyPassword = "pr0xy";
    s.caption = "kst";
    return s;
}

// Members are built in declaration order: the link folder first, then the log and a session bound
// before the window is built, and app before the client link that uses it.
class LobbyWindowTest : public ::testing::Test {
protected:
    QPushButton* Button(const QString& text) {
        for (auto* button : window.findChildren<QPushButton*>())
            if (button->text() == text) return button;
        return nullptr;
    }
    QString LogText() { return window.findChild<QPlainTextEdit*>()->toPlainText(); }

    test::PrivateLinkDir dir;
    // Without output devices, lines still reach the window's log view, which LogText reads.
    MessageLog log{nullptr, nullptr};
    // /bin/true as the client program exits at once, so clicking Start leaves nothing running.
    LobbySession session{Settings(), QStringLiteral("/bin/true"), log};
    bool bound = session.Bind();
    LobbyWindow window{session, log};
    platform::qt::QtApp app;
    // A second link end plays the client: it posts to the window by its title and binds the
    // caption "kst" to receive what the window sends.
    platform::qt::UnixLobbyLink client{app};
};

TEST_F(LobbyWindowTest, MinimisesAndRestoresOnTheSystemCommands) {
    ASSERT_TRUE(bound);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Morrow山庄"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Posts minimise (274/61472) and then restore (274/61728); each step waits for the window's
    // state, because posts arrive only through the event loop.
    ASSERT_TRUE(client.Post(window.windowTitle(), {274, 61472, 0}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    ASSERT_TRUE(client.Post(window.windowTitle(), {274, 61728, 0}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }, 5000));
    EXPECT_TRUE(LogText().contains(" 274 61472 0 minimise"));
    EXPECT_TRUE(LogText().contains(" 274 61728 0 restore"));
}

TEST_F(LobbyWindowTest, SendsEachMessageFromItsButton) {
    ASSERT_TRUE(bound);
    std::vector<std::uint32_t> received;
    // Binds under "kst", the caption the session sends to.
    client.Bind("kst", [&](const platform::LobbyMessage& m) { received.push_back(m.message); });
    // Each button is labelled with its message number; the messages must arrive in click order.
    const std::vector<std::uint32_t> messages{1125, 771, 1024, 22};
    for (const std::uint32_t message : messages) {
        QPushButton* button = Button(QString::number(message));
        ASSERT_NE(button, nullptr) << message;
        button->click();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == messages.size(); }, 5000));
    EXPECT_EQ(received, messages);
}

TEST_F(LobbyWindowTest, StartsTheClientWithTheEditedSettingsAndMasksTheSecrets) {
    // Fields are found by their current text: the account is changed to bob, and both secret
    // fields must be in password mode.
    for (auto* edit : window.findChildren<QLineEdit*>()) {
        if (edit->text() == "alice") edit->setText("bob");
        if (edit->text() == "s3cret" || edit->text() == "pr0xy") {
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        }
    }
    QPushButton* start = Button("Start client");
    ASSERT_NE(start, nullptr);
    start->click();
    // Clicking Start copies the edited fields into the session's settings before the start line is
    // logged.
    EXPECT_EQ(session.settings().account, "bob");
    EXPECT_TRUE(LogText().contains("bob$****$"));
    // A second masked field appears later in the start line, followed by 0.
    EXPECT_TRUE(LogText().contains("$****$0$"));
    EXPECT_FALSE(LogText().contains("s3cret"));
    EXPECT_FALSE(LogText().contains("pr0xy"));
}

}  // namespace
}  // namespace kestra::lobby
