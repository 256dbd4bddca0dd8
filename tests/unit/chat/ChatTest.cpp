// Chat at a table on the fake platform: typing and sending, private lines, quick replies and
// voice phrases, relayed lines in the history and the ticker, the history window.

#include <gtest/gtest.h>

#include <functional>

#include "chat/ChatWindows.h"
#include "support/ClientFixture.h"
#include "support/TestText.h"
#include "table/PumpJobs.h"
#include "text/Gbk.h"
#include "ui/SideWindows.h"

namespace kestra::test {

namespace {

// Character codes given to BoxKeyPress: 13 submits the line and 8 deletes backwards, which the
// private-prefix tests depend on.
constexpr int kEnter = 13;
constexpr int kBackspace = 8;

// A chat frame as the server relays it.
net::Packet Relayed(int sender, const QString& text, int target = 0, bool voice = false,
                    std::uint8_t letter = 0, std::uint8_t number = 0) {
    // Lays out the server's relay of a line: byte 6 holds the sender seat, 9 the voice flag, 11
    // the target seat (0 for public), 13 the voice letter, 15 the voice number, and the GBK text
    // starts at byte 16.
    net::Packet p = ServerFrame(net::cmd::kChat);
    p[6] = static_cast<std::uint8_t>(sender);
    p[9] = voice ? 1 : 0;
    p[11] = static_cast<std::uint8_t>(target);
    p[13] = letter;
    p[15] = number;
    const QByteArray bytes = text::ToGbk(text);
    // The text is cut at 200 bytes, so it never goes past byte 215; the bytes after a shorter text
    // stay as ServerFrame left them.
    for (qsizetype i = 0; i < bytes.size() && i < 200; ++i)
        p[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return p;
}

}  // namespace

class Chat : public ClientFixture {
protected:
    // Seated at seat 1 as 小明, with 阿花 (seat 2) at position 1 and 老王 (seat 4) at 2.
    void SetUp() override {
        LogIn();
        // Position p indexes both players and seats, and the seats are 1, 2, 4 and 8: position 1
        // is seat 2 and position 2 is seat 4, which the target bytes in the tests check.
        table::TableState& t = table();
        t.SetMySeat(1);
        const char* names[] = {"小明", "阿花", "老王", "大李"};
        for (int p = 0; p < 4; ++p) {
            t.players[p].name = U(names[p]);
            t.players[p].sex = p == 1 ? 0 : 1;
            // Voice set, voice number, sex and kind build the sound name: 阿花 (sex 0, kind 2) with
            // letter a and number 100 plays v271002a100.wav, and the player at position 0 (sex 1,
            // kind 3) gets v271013.
            t.players[p].voiceSet = "27";
            t.players[p].voiceNumber = "10";
            t.players[p].voiceKind = p == 1 ? 2 : 3;
        }
        t.seats[1].seat = 2;
        t.seats[2].seat = 4;
        t.seats[3].seat = 8;
    }
    ui::Control& Box() { return Main("Chat"); }
    void Type(const QString& text) {
        Call([&] {
            // Gives the whole text as the new caption with the caret at its end, as if it were
            // typed in one go.
            client->BoxEdited("MainForm", "Chat", -1, text, static_cast<int>(text.size()));
        });
    }
    // A character typed in the box (Enter 13, Backspace 8, p 112).
    bool Key(int character) {
        bool used = false;
        // The caret sent is the box's current one, so tests move it with SetCaret first to control
        // how Backspace is read; the return value says whether the client used the character.
        Call([&] { used = client->BoxKeyPress("MainForm", "Chat", -1, character, Box().caret()); });
        return used;
    }
    // A key going down in the box, by virtual key code (F1 112).
    bool KeyDown(int key) {
        bool used = false;
        Call([&] { used = client->BoxKeyDown("MainForm", "Chat", -1, key, Box().caret()); });
        return used;
    }
    void Say(const QString& text) {
        Type(text);
        Key(kEnter);
        fake.loop.Advance(100);  // the pump writes the frame
    }
    void Receive(const net::Packet& frame) {
        // Each injected frame needs the loop advanced before the history or the ticker shows it.
        fake.socket.InjectFrame(frame);
        fake.loop.Advance(100);
    }
    QStringList History() { return chat::HistoryList(client->context()).lines(); }
    // A private line to 阿花 typed, then Home, Backspace (nothing to delete: the removal of the
    // prefix waits for the next change) and End.
    void PrivateLineWithPendingRemoval() {
        Call([&] { client->Click("MainForm", "Tou", 1); });
        Type(Box().caption() + "hi");
        Box().SetCaret(0);
        Key(kBackspace);
        Box().SetCaret(static_cast<int>(Box().caption().size()));
    }
    // Private mode is over: the box is empty, nothing of the line is remembered, and the next
    // change of the box is taken as it is.
    void ExpectPrivateModeOver(const char* what) {
        EXPECT_EQ(Box().caption(), "") << what;
        const chat::ChatState& state = client->chat().state();
        EXPECT_EQ(state.privatePrefix, "") << what;
        EXPECT_EQ(state.privateTarget, 0) << what;
        EXPECT_EQ(state.rememberedText, "") << what;
        EXPECT_FALSE(state.leavingPrivate) << what;
        Type("x");
        EXPECT_EQ(Box().caption(), "x") << what;
    }
    ui::Window& Window(const char* name) { return ui::SideWindow(client->scene(), name); }
};

TEST_F(Chat, EnterSendsThePublicLineWithTheSendersName) {
    Say("hello");
    const auto sent = Written(net::cmd::kChat);
    ASSERT_EQ(sent.size(), 1u);
    const net::Packet& f = sent[0];
    // Byte 3 carries the chat command, 19. A public line goes out as the sender's name, 说道： and a
    // space, then the typed text, ended by a zero byte.
    EXPECT_EQ(f[3], 19);
    EXPECT_EQ(f[6], 1);   // my seat
    EXPECT_EQ(f[9], 0);   // no voice
    EXPECT_EQ(f[11], 0);  // public
    EXPECT_EQ(f[13], 0);
    EXPECT_EQ(f[15], 0);
    const QByteArray gbk = text::ToGbk(U("小明说道： hello"));
    for (qsizetype i = 0; i < gbk.size(); ++i)
        EXPECT_EQ(f[16 + static_cast<std::size_t>(i)], static_cast<std::uint8_t>(gbk[i])) << i;
    EXPECT_EQ(f[16 + static_cast<std::size_t>(gbk.size())], 0);
    EXPECT_EQ(Box().caption(), "");
}

TEST_F(Chat, ASecondEnterWithin800MsIsTooFast) {
    // Say advances only 100 ms, so the second Enter falls well inside the 800 ms lock and is
    // refused with a notice in the history.
    Say("one");
    Say("two");
    EXPECT_EQ(Count(net::cmd::kChat), 1);
    EXPECT_EQ(History().last(), U("（发送消息太快！）"));
    EXPECT_EQ(Box().caption(), "");  // the typed text is discarded
    // 800 ms more puts the third Enter past the lock, and it goes out as the second frame.
    fake.loop.Advance(800);
    Say("three");
    ASSERT_EQ(Count(net::cmd::kChat), 2);
    EXPECT_EQ(ChatLineOf(Written(net::cmd::kChat)[1]), U("小明说道： three"));
}

TEST_F(Chat, WhatIsNotSent) {
    struct Case {
        const char* what;
        QString box;
    };
    for (const Case& c : {Case{"an empty box", ""}, Case{"spaces only", "   "}}) {
        Say(c.box);
        EXPECT_EQ(Count(net::cmd::kChat), 0) << c.what;
        // Waiting out the lock after each case makes sure the lock is not why nothing was sent.
        fake.loop.Advance(800);
    }
    // The bare private prefix.
    Call([&] { client->Click("MainForm", "Tou", 1); });
    // With only the prefix in the box, Enter sends nothing, because no text follows the prefix.
    Key(kEnter);
    fake.loop.Advance(100);
    EXPECT_EQ(Count(net::cmd::kChat), 0);
    fake.loop.Advance(800);
    // A watching client cannot send with Enter, but the send button still works.
    table().watching = true;
    Type("look");
    // While watching, Enter is not used and sends nothing, yet the send button below still writes
    // the frame.
    EXPECT_FALSE(Key(kEnter));
    fake.loop.Advance(100);
    EXPECT_EQ(Count(net::cmd::kChat), 0);
    Call([&] { client->Click("MainForm", "AnNiu", 0); });
    fake.loop.Advance(100);
    EXPECT_EQ(Count(net::cmd::kChat), 1);
}

TEST_F(Chat, TheSendButtonIgnoresTheLock) {
    Say("one");
    // This is typed right after a send, inside the 800 ms lock. The button still writes it, and no
    // too-fast notice appears.
    Type("two");
    Call([&] { client->Click("MainForm", "AnNiu", 0); });
    fake.loop.Advance(100);
    EXPECT_EQ(Count(net::cmd::kChat), 2);
    EXPECT_FALSE(History().contains(U("（发送消息太快！）")));
}

TEST_F(Chat, APictureClickStartsAPrivateLine) {
    Type("hi");
    // Position 1 is 阿花. The prefix goes in front of the text already typed, the caret moves to the
    // end, and focus moves to the box.
    Call([&] { client->Click("MainForm", "Tou", 1); });
    EXPECT_EQ(Box().caption(), U("你对阿花说 ：hi"));
    EXPECT_EQ(Box().caret(), Box().caption().size());
    EXPECT_EQ(client->scene().main().focusName(), "Chat");
    // Another picture re-targets the line and keeps the text.
    Call([&] { client->Click("MainForm", "Tou", 2); });
    EXPECT_EQ(Box().caption(), U("你对老王说 ：hi"));
    // The frame carries the target seat in byte 11 and only the text after the prefix, without the
    // sender's name.
    Key(kEnter);
    fake.loop.Advance(100);
    const auto sent = Written(net::cmd::kChat);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][11], 4);  // 老王's seat
    EXPECT_EQ(ChatLineOf(sent[0]), "hi");
    // The next line is public again.
    fake.loop.Advance(800);
    Say("all");
    EXPECT_EQ(Written(net::cmd::kChat)[1][11], 0);
}

TEST_F(Chat, PictureClicksThatDoNothing) {
    // Position 0 is the player's own picture, and position 3 has no name once it is cleared;
    // neither one starts a private line.
    for (int position : {0, 3}) {
        if (position == 3) table().players[3].name.clear();  // nobody there
        Call([&] { client->Click("MainForm", "Tou", position); });
        EXPECT_EQ(Box().caption(), "") << position;
    }
}

TEST_F(Chat, BackspaceIntoThePrefixLeavesPrivateMode) {
    Call([&] { client->Click("MainForm", "Tou", 1); });
    const QString prefix = Box().caption();
    // The prefix 你对阿花说 ： is 7 characters, so caret 7 sits right after it.
    Type(prefix + "ok");
    // Backspace with the caret at the end only deletes a character.
    Key(kBackspace);
    Type(prefix + "o");
    EXPECT_EQ(Box().caption(), prefix + "o");
    // With the caret at the prefix's end, the prefix goes and the text stays.
    Box().SetCaret(static_cast<int>(prefix.size()));
    // After Backspace at the prefix's end, the box reports the prefix less its last character plus
    // o, with the caret at 6. The client drops what is left of the prefix, which leaves o with the
    // caret at 1.
    Key(kBackspace);
    Call([&] {
        client->BoxEdited("MainForm", "Chat", -1, prefix.left(prefix.size() - 1) + "o", 6);
    });
    EXPECT_EQ(Box().caption(), "o");
    EXPECT_EQ(Box().caret(), 1);
    Key(kEnter);
    fake.loop.Advance(100);
    ASSERT_EQ(Count(net::cmd::kChat), 1);
    // Once its prefix is gone, the line is public.
    EXPECT_EQ(Written(net::cmd::kChat)[0][11], 0);
}

TEST_F(Chat, ASentPrivateLineLeavesNothingBehind) {
    const std::pair<const char*, std::function<void()>> sends[] = {
        {"Enter", [&] { Key(kEnter); }},
        {"the send button", [&] { Call([&] { client->Click("MainForm", "AnNiu", 0); }); }},
    };
    // Each way of sending starts from an empty write log. It ends by emptying the box and waiting
    // out the lock, so the second round is not refused.
    for (const auto& [what, send] : sends) {
        fake.socket.written.clear();
        PrivateLineWithPendingRemoval();
        send();
        fake.loop.Advance(100);
        ASSERT_EQ(Count(net::cmd::kChat), 1) << what;
        // Byte 11 is 阿花's seat, 2. Afterwards the pending removal must not survive to cut into
        // what is typed next.
        EXPECT_EQ(Written(net::cmd::kChat)[0][11], 2) << what;
        ExpectPrivateModeOver(what);
        Type("");
        fake.loop.Advance(800);
    }
}

// Nothing typed at one table goes out at the next, to whoever sits in that seat then.
TEST_F(Chat, LeavingTheTableEmptiesTheBoxAndEndsPrivateMode) {
    PrivateLineWithPendingRemoval();
    Call([&] { fake.lobby.Send(1024); });
    // The line left in the box is not sent when the table is left.
    EXPECT_EQ(Count(net::cmd::kChat), 0);
    ExpectPrivateModeOver("the table left");
}

TEST_F(Chat, TheNextLineAfterAPrivateOneGoesOutAsTyped) {
    PrivateLineWithPendingRemoval();
    Key(kEnter);
    // 900 ms clears the 800 ms lock before the next line.
    fake.loop.Advance(900);
    Say("x");
    const auto sent = Written(net::cmd::kChat);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][11], 2);
    // The pending removal did not cut into the private text, and the public x that follows goes
    // out whole behind the name.
    EXPECT_EQ(ChatLineOf(sent[0]), "hi");
    EXPECT_EQ(sent[1][11], 0);
    EXPECT_EQ(ChatLineOf(sent[1]), U("小明说道： x"));
}

// A new addressee starts afresh: a removal pending from the old prefix is dropped.
TEST_F(Chat, ReTargetingDropsAPendingRemoval) {
    Call([&] { client->Click("MainForm", "Tou", 1); });
    Type(Box().caption() + "hi");
    Box().SetCaret(0);
    // Backspace at caret 0 leaves a removal pending against 阿花's prefix.
    Key(kBackspace);
    Call([&] { client->Click("MainForm", "Tou", 2); });
    Type(Box().caption() + "!");
    // The edit after the retarget is taken as typed: the new prefix and hi! stay whole, and only
    // hi! is sent to seat 4.
    EXPECT_EQ(Box().caption(), U("你对老王说 ：hi!"));
    Key(kEnter);
    fake.loop.Advance(100);
    ASSERT_EQ(Count(net::cmd::kChat), 1);
    EXPECT_EQ(Written(net::cmd::kChat)[0][11], 4);
    EXPECT_EQ(ChatLineOf(Written(net::cmd::kChat)[0]), "hi!");
}

TEST_F(Chat, TheHistoryIsClearedAbove100LinesAtAKeyPress) {
    // 101 lines is more than the 100-line limit, and the history is emptied when a key is pressed
    // in the box.
    for (int i = 0; i < 101; ++i) chat::HistoryList(client->context()).AddLine("x");
    Key('a');
    EXPECT_TRUE(History().isEmpty());
}

TEST_F(Chat, F1InTheBoxIsTheHotKeyAndATypedPIsNot) {
    // The character p and the virtual key code of F1 are both 112. Only a key-down of 112 sets the
    // hot-key flag and is used; KeyDown('P') is code 80.
    EXPECT_FALSE(Key('p'));  // character 112
    EXPECT_FALSE(KeyDown('P'));
    EXPECT_FALSE(table().hotKeyPressed);
    EXPECT_TRUE(KeyDown(112));  // F1
    EXPECT_TRUE(table().hotKeyPressed);
}

TEST_F(Chat, ReceivedLinesAsShown) {
    struct Case {
        const char* what;
        net::Packet frame;
        QString shown;
    };
    // The sender's own seat shows as 你, and player text is filtered, so removing fuck keeps both
    // spaces around it. A line from sender 0 shows exactly as received, with no name and no
    // filter.
    const Case cases[] = {
        {"my own public line", Relayed(1, U("小明说道： hi")), U("你说道： hi")},
        {"another's public line", Relayed(2, U("阿花说道： hi")), U("阿花说道： hi")},
        {"a private line to me", Relayed(2, "psst", 1), U("阿花对你说道： psst")},
        {"my private line to another", Relayed(1, "psst", 4), U("你对老王说道： psst")},
        {"a private line between others", Relayed(2, "psst", 4), U("阿花对老王说道： psst")},
        {"a player's word filtered", Relayed(2, U("阿花说道： fuck off")), U("阿花说道：  off")},
        // A public line must begin with its sender's own name: one that names another, or
        // nobody, is shown under the real name.
        {"another's name claimed", Relayed(2, U("老王说道： hi")), U("阿花说道： 老王说道： hi")},
        {"no name at all", Relayed(4, "hi"), U("老王说道： hi")},
        {"my name claimed by another", Relayed(2, U("小明说道： hi")),
         U("阿花说道： 小明说道： hi")},
        {"another's name claimed by me", Relayed(1, U("阿花说道： hi")),
         U("你说道： 阿花说道： hi")},
        {"a name that only begins like mine", Relayed(2, U("阿花花说道： hi")),
         U("阿花说道： 阿花花说道： hi")},
        {"a server line unfiltered", Relayed(0, "fuck 小明"), "fuck 小明"},
    };
    for (const Case& c : cases) {
        Receive(c.frame);
        // Each frame appends its line, so the last history entry is the one checked.
        EXPECT_EQ(History().last(), c.shown) << c.what;
    }
}

TEST_F(Chat, LongLinesWrapInTheHistoryAndAreCutInTheTicker) {
    QString hundred;
    // 100 single-byte characters, a to z repeated.
    for (int i = 0; i < 100; ++i) hundred += QChar('a' + i % 26);
    Receive(Relayed(0, hundred));
    // The first entry takes 45 columns and the indented ones after it take 43, so 100 characters
    // make three entries, and the last one ends with the final character.
    ASSERT_EQ(History().size(), 3);
    EXPECT_TRUE(History()[2].endsWith(hundred.right(1)));
    // The ticker keeps only the first 45 characters. Row 0 still holds the welcome line, so the
    // new line lands in row 1.
    EXPECT_EQ(Lines(1), QStringList{hundred.left(45)});  // under the welcome line
}

TEST_F(Chat, TheTickerKeepsTheLastTwoLines) {
    // Both ticker rows are cleared so the welcome line plays no part.
    Main("Sysmsg", 0).ClearLines();
    Main("Sysmsg", 1).ClearLines();
    for (const char* line : {"one", "two", "three"}) Receive(Relayed(0, line));
    // Each new line goes into row 1 and the old row-1 line moves to row 0, so after three lines
    // the first one is gone.
    EXPECT_EQ(Lines(0), QStringList{"two"});
    EXPECT_EQ(Lines(1), QStringList{"three"});
}

TEST_F(Chat, OnlyOtherPlayersLinesBlinkTheHistoryButton) {
    Receive(Relayed(1, U("小明说道： me")));
    Receive(Relayed(0, "server"));
    // Neither the player's own line nor a server line from sender 0 turns the blink job on.
    EXPECT_FALSE(transport().jobs.Enabled(table::kChatBlinkSlot));
    Receive(Relayed(4, U("老王说道： you")));
    EXPECT_TRUE(transport().jobs.Enabled(table::kChatBlinkSlot));
    // A line from another player starts the blink job with a count of 8.
    EXPECT_EQ(table().chatBlinkCount, 8);
}

TEST_F(Chat, VoicePhrasesPlayTheSendersVoice) {
    struct Case {
        const char* what;
        int sender;
        QString voiceSet;
        std::uint8_t letter;
        std::uint8_t number;
        QString played;  // empty: nothing
    };
    // Position 1 (阿花) sends, and its voice set changes per case. Only the first case plays: the
    // player's own echo is not replayed, and a set with path characters, a letter outside a to z,
    // or an empty set plays nothing.
    const Case cases[] = {
        {"another player", 2, "27", 'a', 100, "voice v271002a100.wav"},
        {"my own echo", 1, "27", 'a', 2, ""},
        {"a path in the voice set", 2, "../../x", 'a', 2, ""},
        {"a letter outside a-z", 2, "27", '/', 2, ""},
        {"an upper-case letter", 2, "27", 'A', 2, ""},
        {"an empty voice set", 2, "", 'a', 2, ""},
    };
    for (const Case& c : cases) {
        sound.calls.clear();
        table().players[1].voiceSet = c.voiceSet;
        Receive(Relayed(c.sender, "x", 0, true, c.letter, c.number));
        const QStringList voices = sound.calls.filter("voice");
        // These are the joined names of the voice calls, so an empty string means nothing was
        // played.
        EXPECT_EQ(voices.join(","), c.played) << c.what;
    }
}

TEST_F(Chat, QuickRepliesComeFromThePhraseFile) {
    // A [chat] section with num=2 and entries 1 and 2. The first entry is GBK, and the spaces
    // around the second are trimmed in the list.
    QByteArray file = "[chat]\r\nnum=2\r\n1=" + text::ToGbk(U("你好")) + "\r\n2= bye \r\n";
    ASSERT_TRUE(fake.files.Write("chat.txt", file));
    // imgword1 shows the window with the phrase list and hides the voice list.
    Call([&] { client->Click("MainForm", "imgword1"); });
    ui::Window& replies = Window("huifu");
    EXPECT_TRUE(replies.visible());
    EXPECT_TRUE(replies.At("List1").visible());
    EXPECT_FALSE(replies.At("List2").visible());
    EXPECT_EQ(replies.At("List1").lines(), (QStringList{U("你好"), "bye"}));
    // A double click says the phrase; no lock applies, and the window hides.
    Say("first");
    // Selecting index 1, bye, then double-clicking sends it as a public line under the player's
    // name.
    Call([&] { client->SelectLine("huifu", "List1", -1, 1); });
    Call([&] { client->DoubleClick("huifu", "List1"); });
    fake.loop.Advance(100);
    ASSERT_EQ(Count(net::cmd::kChat), 2);
    EXPECT_EQ(ChatLineOf(Written(net::cmd::kChat)[1]), U("小明说道： bye"));
    EXPECT_FALSE(replies.visible());
}

TEST_F(Chat, AMissingPhraseFileLeavesTheListEmpty) {
    // Without chat.txt the list stays empty, but the window still opens.
    Call([&] { client->Click("MainForm", "imgword1"); });
    EXPECT_TRUE(Window("huifu").At("List1").lines().isEmpty());
    // The same button hides the window; the other shows the voice list.
    Call([&] { client->Click("MainForm", "imgword1"); });
    EXPECT_FALSE(Window("huifu").visible());
    Call([&] { client->Click("MainForm", "imgword2"); });
    EXPECT_TRUE(Window("huifu").At("List2").visible());
    EXPECT_FALSE(Window("huifu").At("List1").visible());
    // Label1 in the window hides it as well.
    Call([&] { client->Click("huifu", "Label1"); });
    EXPECT_FALSE(Window("huifu").visible());
}

TEST_F(Chat, VoicePhrasesCarryTheirNumber) {
    struct Case {
        int line;
        std::uint8_t voice, number;
        QString own;
    };
    // The voice list: 0 大家好, 1 快点吧 (2), 2 运气真好 (3), 3 我要赢了 (5).
    const Case cases[] = {
        {0, 1, 0, "voice v271013a0.wav"},
        {1, 1, 0, "voice v271013a2.wav"},  // 2, 4 or 6 at random
        {2, 1, 100, "voice v271013a3.wav"},
        {3, 0, 0, "voice v271013a5.wav"},  // heard by the speaker only
    };
    for (const Case& c : cases) {
        sound.calls.clear();
        fake.socket.written.clear();
        // Each round opens the voice list again, because a double click hides the window.
        Call([&] { client->Click("MainForm", "imgword2"); });
        Call([&] { client->SelectLine("huifu", "List2", -1, c.line); });
        Call([&] { client->DoubleClick("huifu", "List2"); });
        fake.loop.Advance(100);
        const auto sent = Written(net::cmd::kChat);
        ASSERT_EQ(sent.size(), 1u) << c.line;
        EXPECT_EQ(sent[0][9], c.voice) << c.line;
        EXPECT_EQ(sent[0][13], 'a') << c.line;
        if (c.line == 1) {
            EXPECT_TRUE(sent[0][15] == 2 || sent[0][15] == 4 || sent[0][15] == 6) << sent[0][15];
        } else {
            EXPECT_EQ(sent[0][15], c.number) << c.line;
        }
        // The speaker hears each phrase locally under their own voice name, v271013.
        EXPECT_EQ(sound.calls.filter("voice").join(","), c.own) << c.line;
    }
}

TEST_F(Chat, TheHistoryWindow) {
    Call([&] { client->Click("MainForm", "Lbchat"); });
    ui::Window& talk = Window("Talk");
    // Lbchat opens the history window on top of the others.
    ASSERT_TRUE(talk.visible());
    EXPECT_TRUE(talk.topMost());
    const ui::WindowGeometry& main = client->scene().main().geometry();
    // The window sits 66% of the main window's height down and 30% of its width across, with the
    // products cut to whole pixels. For a height of 600 the offset is 396.
    EXPECT_EQ(talk.geometry().top, main.top + static_cast<int>(main.height * 0.66));
    EXPECT_EQ(talk.geometry().left, main.left + static_cast<int>(main.width * 0.3));
    // Alt then C hides it; Alt, another key, C does not.
    for (int key : {18, 65, 67}) Call([&] { client->KeyDown("Talk", key); });
    EXPECT_TRUE(talk.visible());
    for (int key : {18, 67}) Call([&] { client->KeyDown("Talk", key); });
    EXPECT_FALSE(talk.visible());
    // AnNiu index 1 shows the window again, and Label1 inside it hides it.
    Call([&] { client->Click("MainForm", "AnNiu", 1); });
    EXPECT_TRUE(talk.visible());
    Call([&] { client->Click("Talk", "Label1"); });
    EXPECT_FALSE(talk.visible());
}

TEST_F(Chat, TheOperatorsWordsAreFilteredFirst) {
    // The operator's 老王 is removed first, leaving fuck, and the built-in list then removes that.
    // Only the name, its mark and the space remain.
    ASSERT_TRUE(fake.files.Write("chatwords.txt", "老王\n"));
    Receive(Relayed(2, U("阿花说道： 老王fuck")));
    EXPECT_EQ(History().last(), U("阿花说道： "));
}

TEST_F(Chat, ActivatingTheTableFocusesTheBox) {
    // Activation asks the main window for focus exactly once and gives that focus to the chat box.
    const int before = client->scene().main().focusRequests();
    Call([&] { client->Activated("MainForm"); });
    EXPECT_EQ(client->scene().main().focusRequests(), before + 1);
    EXPECT_EQ(client->scene().main().focusName(), "Chat");
}

}  // namespace kestra::test
