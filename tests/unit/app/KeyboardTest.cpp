// The keyboard from real key events: the table window, its chat box and the history window on
// the offscreen platform, wired to a client on the fake platform the way the program wires
// them. A key that goes down and the character it types are two events: a typed p is not F1.

#include <QLineEdit>
#include <QTest>

#include "app/ViewWiring.h"
#include "platform/qt/QtSpriteStore.h"
#include "support/ClientFixture.h"
#include "support/TestText.h"
#include "text/Gbk.h"
#include "ui/qt/QtTestApp.h"
#include "ui/qt/SceneViews.h"

namespace kestra::test {
namespace {

// A key as the test sends it: Qt's key and modifiers.
struct Press {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Keys that mean nothing to the game on the table window, and only type in the chat box.
const Press kPlainKeys[] = {
    {"p", Qt::Key_P},
    {"P", Qt::Key_P, Qt::ShiftModifier},
    {"a", Qt::Key_A},
    {"0", Qt::Key_0},
    {"7", Qt::Key_7},
    {"pad 1", Qt::Key_1, Qt::KeypadModifier},
    {"Enter", Qt::Key_Return},
    {"pad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Backspace", Qt::Key_Backspace},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
    {"space", Qt::Key_Space},
    {"F2", Qt::Key_F2},
};

class Keyboard : public ClientFixture {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    // Seated at seat 1 as 小明, with 阿花 (seat 2) at position 1.
    void SetUp() override {
        LogIn();
        table().SetMySeat(1);
        table().players[0].name = U("小明");
        table().players[1].name = U("阿花");
        table().seats[1].seat = 2;
        views = std::make_unique<ui::qt::SceneViews>(client->scene(), cache);
        app::ConnectViews(views->events, *client);
        Sync();
        tableView = views->ViewOf("MainForm");
        ASSERT_NE(tableView, nullptr);
        box = tableView->findChild<QLineEdit*>("Chat");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        lobbyMinimised = fake.lobby.Minimizes();
    }
    void TearDown() override { views.reset(); }

    // The views show what the client changed.
    void Sync() {
        views->SyncNow();
        QCoreApplication::processEvents();
    }
    void Click(QWidget* view, const Press& press) {
        QTest::keyClick(view, press.key, press.modifiers);
        Sync();
    }
    void Click(QWidget* view, Qt::Key key) { Click(view, Press{"", key}); }
    void Type(const QString& text) {
        QTest::keyClicks(box, text);
        Sync();
    }
    // Frames reach the wire on the pump's next ticks.
    std::vector<net::Packet> Sent() {
        fake.loop.Advance(100);
        return Written(net::cmd::kChat);
    }
    bool Shown(const char* window) {
        const ui::Window* w = client->scene().FindWindow(window);
        return w && w->visible();
    }
    QString BoxText() { return Main("Chat").caption(); }
    // The hot key did its work, or did nothing at all.
    void ExpectHotKey(bool done) {
        EXPECT_EQ(table().hotKeyPressed, done);
        EXPECT_EQ(table().autoPlay, done);
        EXPECT_EQ(client->scene().main().state() == ui::WindowState::Minimized, done);
        EXPECT_EQ(fake.lobby.Minimizes(), lobbyMinimised + (done ? 1 : 0));
    }
    ui::Window& ShowHistory() {
        Call([&] { client->Click("MainForm", "Lbchat"); });
        Sync();
        return *client->scene().FindWindow("Talk");
    }

    ui::qt::SpriteCache cache{&platform::qt::QtSpriteStore::Path};
    std::unique_ptr<ui::qt::SceneViews> views;
    ui::qt::WindowView* tableView = nullptr;
    QLineEdit* box = nullptr;
    int lobbyMinimised = 0;
};

TEST_F(Keyboard, TypingPassInTheChatBoxLeavesPassAndNoHotKey) {
    Type("pass");
    EXPECT_EQ(box->text(), "pass");
    EXPECT_EQ(BoxText(), "pass");
    ExpectHotKey(false);
}

TEST_F(Keyboard, F1InTheChatBoxIsTheHotKeyOnce) {
    Type("ok");
    Click(box, Qt::Key_F1);
    ExpectHotKey(true);
    EXPECT_EQ(BoxText(), "ok");
}

TEST_F(Keyboard, F1OnTheTableIsTheHotKey) {
    Click(tableView, Qt::Key_F1);
    ExpectHotKey(true);
}

TEST_F(Keyboard, EnterInTheChatBoxSendsTheLine) {
    Type("hi 1");
    Click(box, Qt::Key_Return);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ChatLineOf(sent[0]), U("小明说道： hi 1"));
    EXPECT_EQ(sent[0][11], 0);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(box->text(), "");
}

TEST_F(Keyboard, TheChatBoxTypesLettersDigitsAndEditsWithHomeEndAndBackspace) {
    Type("Pp7");
    Click(box, Press{"pad 1", Qt::Key_1, Qt::KeypadModifier});
    Click(box, Qt::Key_Home);
    Type("x");
    Click(box, Qt::Key_End);
    Type("y");
    Click(box, Qt::Key_Backspace);
    Click(box, Qt::Key_Backspace);
    EXPECT_EQ(BoxText(), "xPp7");
    EXPECT_EQ(box->text(), "xPp7");
    EXPECT_EQ(Main("Label13").caption(), "") << "digits in the box are not the stake keypad";
    ExpectHotKey(false);
    EXPECT_TRUE(Sent().empty());
}

// Backspace over the private prefix leaves private mode: the line then goes to everyone.
TEST_F(Keyboard, BackspaceInTheChatBoxLeavesPrivateMode) {
    Call([&] { client->Click("MainForm", "Tou", 1); });
    Sync();
    const QString prefix = U("你对阿花说 ：");
    ASSERT_EQ(box->text(), prefix);
    ASSERT_EQ(box->cursorPosition(), prefix.size());
    Click(box, Qt::Key_Backspace);
    EXPECT_EQ(BoxText(), "");
    Type("hi");
    Click(box, Qt::Key_Return);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][11], 0);
    EXPECT_EQ(ChatLineOf(sent[0]), U("小明说道： hi"));
}

TEST_F(Keyboard, EscOnTheTableShowsAndHidesTheExitWindow) {
    Click(tableView, Qt::Key_Escape);
    EXPECT_TRUE(Shown("frmExit"));
    Click(tableView, Qt::Key_Escape);
    EXPECT_FALSE(Shown("frmExit"));
}

// The box has no use for Esc; it goes on to the table window.
TEST_F(Keyboard, EscInTheChatBoxReachesTheTable) {
    Click(box, Qt::Key_Escape);
    EXPECT_TRUE(Shown("frmExit"));
}

TEST_F(Keyboard, AltThenCOnTheTableShowsTheHistory) {
    Click(tableView, Qt::Key_Alt);
    Click(tableView, Qt::Key_C);
    EXPECT_TRUE(Shown("Talk"));
}

// On the table every other key does nothing but break Alt then C; in the box it is typed or
// edits, and sends nothing (but Enter, which sends what is typed: here nothing).
TEST_F(Keyboard, EveryOtherKeyDoesNothingElse) {
    for (const Press& press : kPlainKeys) {
        Click(tableView, Qt::Key_Alt);
        Click(tableView, press);
        Click(tableView, Qt::Key_C);
        EXPECT_FALSE(Shown("Talk")) << press.name;
        Click(box, Qt::Key_Alt);
        Click(box, press);
        Click(box, Qt::Key_C);
        EXPECT_FALSE(Shown("Talk")) << press.name;
        EXPECT_FALSE(Shown("frmExit")) << press.name;
        ExpectHotKey(false);
        EXPECT_EQ(Main("Label13").caption(), "") << press.name;
        EXPECT_TRUE(Sent().empty()) << press.name;
        Call([&] { client->BoxEdited("MainForm", "Chat", -1, QString(), 0); });
        Sync();
    }
}

TEST_F(Keyboard, AltThenCInTheHistoryHidesIt) {
    ui::Window& talk = ShowHistory();
    ASSERT_TRUE(talk.visible());
    ui::qt::WindowView* history = views->ViewOf("Talk");
    ASSERT_NE(history, nullptr);
    for (Qt::Key key : {Qt::Key_Alt, Qt::Key_P, Qt::Key_C, Qt::Key_F1, Qt::Key_C})
        Click(history, key);
    EXPECT_TRUE(talk.visible()) << "another key between Alt and C";
    ExpectHotKey(false);
    Click(history, Qt::Key_Alt);
    Click(history, Qt::Key_C);
    EXPECT_FALSE(talk.visible());
}

}  // namespace
}  // namespace kestra::test
