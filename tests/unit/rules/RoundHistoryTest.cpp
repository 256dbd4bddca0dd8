// The round history "\info.mw": each settled game's score board saved in its own section among
// the client's own files and loaded back by the score board button and the leaderboard, with
// missing, damaged and unwritable files.
#include <QDir>
#include <QLoggingCategory>
#include <functional>
#include <utility>

#include "session/TableExit.h"
#include "side/RoundHistory.h"
#include "support/ClientFixture.h"
#include "support/TestText.h"
#include "text/Gbk.h"
#include "ui/SideWindows.h"

namespace kestra::test {
namespace {

const QString kFile = QStringLiteral("\\info.mw");
constexpr int kScoreButton = 5;

// A settlement frame with one winning entry for seat mask 1.
net::Packet WinFrame(std::uint64_t gross, std::uint64_t net) {
    net::Packet f = ServerFrame(net::cmd::kSettlement);
    f.PutBigEndian(8, 4, 50);
    f[15] = 1;
    f[16] = 1;
    f.PutLittleEndian(16 + 5, 8, gross);
    f.PutLittleEndian(16 + 13, 8, net);
    f[16 + 21] = 1;
    f[16 + 22] = 1;
    return f;
}

class RoundHistory : public ClientFixture {
protected:
    void SetUp() override {
        LogIn();
        table().SetMySeat(1);
    }
    ui::Window& Score() { return ui::SideWindow(client->scene(), "Score"); }
    ui::Control& State(int i) { return Score().At("State", i); }
    // Gives list i these lines (the other lists stay as they are).
    void Show(int i, const QStringList& lines) {
        State(i).ClearLines();
        for (const QString& line : lines) State(i).AddLine(line);
    }
    // Every list shows `mark` followed by its index, one line each.
    void ShowAll(const QString& mark) {
        for (int i = 0; i < 8; ++i) Show(i, {mark + QString::number(i)});
    }
    QStringList All() {
        QStringList out;
        for (int i = 0; i < 8; ++i) out << State(i).lines().join('|');
        return out;
    }
    void Save(int game) { side::SaveHistory(client->context(), game); }
    void Load(int game) { side::LoadHistory(client->context(), game); }
    fakes::FakeFiles& own() { return fake.files.State(); }
    QString FileText() { return text::FromGbk(own().Read(kFile).value_or(QByteArray())); }
    void WriteFile(const QByteArray& bytes) { ASSERT_TRUE(own().Write(kFile, bytes)); }
};

TEST_F(RoundHistory, EachGameIsASectionOfCountAndLineKeys) {
    Show(0, {"", U("房间条数：50金币"), ""});
    Show(5, {U("最终分：-388金币")});
    Save(3);
    const QString text = FileText();
    EXPECT_TRUE(
        text.startsWith("[juNum:3]\r\ncount( 0 )=3\r\ncount( 0 )( 0 )=\r\n"
                        "count( 0 )( 1 )=" +
                        U("房间条数：50金币") + "\r\ncount( 0 )( 2 )=\r\ncount( 1 )=0\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("count( 5 )=1\r\ncount( 5 )( 0 )=" + U("最终分：-388金币") + "\r\n"));
    EXPECT_TRUE(text.endsWith("count( 7 )=0\r\n"));
    // The file is in GBK, as the system's code page keeps it.
    EXPECT_TRUE(own().Read(kFile)->contains(text::ToGbk(U("房间条数：50金币"))));
    // Nothing is written beside the program, which an installed client cannot write.
    EXPECT_FALSE(fake.files.Exists(kFile));
}

TEST_F(RoundHistory, SeveralGamesComeBackEachAsItWasWithEmptyLinesAsSpaces) {
    ShowAll("one");
    Show(0, {"", U("总分：1000金币"), ""});
    Save(1);
    ShowAll("two");
    Show(3, {});
    Save(2);
    ShowAll("three");
    Save(3);

    Load(1);
    EXPECT_EQ(State(0).lines(), QStringList({" ", U("总分：1000金币"), " "}));
    EXPECT_EQ(State(7).lines(), QStringList({"one7"}));
    Load(2);
    EXPECT_EQ(State(0).lines(), QStringList({"two0"}));
    EXPECT_TRUE(State(3).lines().isEmpty());
    Load(3);
    EXPECT_EQ(All().join(','), "three0,three1,three2,three3,three4,three5,three6,three7");
}

TEST_F(RoundHistory, ALoadSetsExactlyTheSavedNumberOfLines) {
    Show(0, {"a", "b", "c", "d", "e", "f", "g", "h"});
    Save(1);
    Show(0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Load(1);
    EXPECT_EQ(State(0).lines(), QStringList({"a", "b", "c", "d", "e", "f", "g", "h"}));
    // Saving the same game again with fewer lines leaves the old line keys in the file, and a
    // load still takes only as many lines as the count says.
    Show(0, {"x"});
    Save(1);
    EXPECT_TRUE(FileText().contains("count( 0 )( 7 )=h"));
    Show(0, {});
    Load(1);
    EXPECT_EQ(State(0).lines(), QStringList({"x"}));
}

TEST_F(RoundHistory, NothingToLoadLeavesTheBoardAsItIs) {
    ShowAll("now");
    Load(1);  // no file at all
    EXPECT_FALSE(own().Exists(kFile)) << "a load never creates the file";
    Save(1);
    ShowAll("later");
    for (int game : {0, -1, 2, 40}) {
        Load(game);
        EXPECT_EQ(State(0).lines(), QStringList({"later0"})) << "game " << game;
    }
}

TEST_F(RoundHistory, ADamagedCountStopsTheLoadWhereItIs) {
    ShowAll("board");
    struct Case {
        const char* count2;  // the count of list 2; lists 0 and 1 are sound
        QStringList list2;   // what list 2 shows afterwards
        bool loadsList3;
    } cases[] = {
        {"", {"board2"}, false},          // missing: the text's own stop
        {"abc", {"board2"}, false},       // not a number
        {"-1", {"board2"}, false},        // no list has fewer than no lines
        {"99999999", {"board2"}, false},  // far more than a board holds
        {"1e400", {"board2"}, false},
        {"2.6", {"k0", "k1", " "}, true},  // rounded to 3, its third line missing
        {" 2 ", {"k0", "k1"}, true},
    };
    for (const Case& c : cases) {
        ShowAll("board");
        QByteArray file =
            "[juNum:1]\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=z0\r\n"
            "count( 1 )=1\r\ncount( 1 )( 0 )=z1\r\n";
        if (*c.count2) file += QByteArray("count( 2 )=") + c.count2 + "\r\n";
        file +=
            "count( 2 )( 0 )=k0\r\ncount( 2 )( 1 )=k1\r\n"
            "count( 3 )=1\r\ncount( 3 )( 0 )=z3\r\n";
        WriteFile(file);
        Load(1);
        EXPECT_EQ(State(0).lines(), QStringList({"z0"})) << c.count2;
        EXPECT_EQ(State(1).lines(), QStringList({"z1"})) << c.count2;
        EXPECT_EQ(State(2).lines(), c.list2) << c.count2;
        EXPECT_EQ(State(3).lines(), QStringList({c.loadsList3 ? "z3" : "board3"})) << c.count2;
        EXPECT_EQ(State(4).lines(), QStringList({"board4"})) << c.count2;
    }
}

TEST_F(RoundHistory, AGarbledFileNeitherCrashesNorLosesWhatItHolds) {
    QByteArray garbage = "\xff\xfe not ini at all \x81\r\n[juNum:1\r\n=\r\n[]\r\ncount( 0 )=\r\n";
    for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
    WriteFile(garbage);
    ShowAll("kept");
    Load(1);
    EXPECT_EQ(State(0).lines(), QStringList({"kept0"}));
    Save(2);
    const QByteArray after = *own().Read(kFile);
    EXPECT_TRUE(after.startsWith("\xff\xfe not ini at all \x81\r\n"));
    ShowAll("other");
    Load(2);
    EXPECT_EQ(State(6).lines(), QStringList({"kept6"}));
}

TEST_F(RoundHistory, AFileThatCannotBeReadIsLeftAlone) {
    ASSERT_TRUE(QDir(own().ProgramFolder()).mkdir("info.mw"));
    ShowAll("board");
    Save(1);
    Load(1);
    EXPECT_EQ(State(0).lines(), QStringList({"board0"}));
    EXPECT_TRUE(QDir(own().ProgramFolder() + "/info.mw").exists());
}

QStringList* g_warnings = nullptr;  // only while a test below runs
void CaptureWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(QString::fromLatin1(context.category) + ": " + message);
}

// The warnings logged while `run` runs.
QStringList Warnings(const std::function<void()>& run) {
    QStringList lines;
    g_warnings = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(CaptureWarning);
    run();
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    return lines;
}

TEST_F(RoundHistory, WritesThatFailAreLoggedAndTheTableKeepsItsGamesInMemory) {
    ShowAll("one");
    Save(1);  // this one reaches the file
    own().refuseWrites = true;
    ShowAll("two");
    const QStringList warnings = Warnings([&] { Save(2); });
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("kestra.history: ")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("info.mw")) << warnings[0].toStdString();
    EXPECT_FALSE(FileText().contains("[juNum:2]"));
    ShowAll("three");
    EXPECT_EQ(Warnings([&] { Save(3); }).size(), 1);

    ShowAll("shown");
    const std::pair<int, const char*> games[] = {{1, "one"}, {2, "two"}, {3, "three"}};
    for (const auto& [game, mark] : games) {
        Load(game);
        EXPECT_EQ(State(5).lines(), QStringList({QString(mark) + "5"})) << game;
    }
    // The next write that succeeds brings every game into the file.
    own().refuseWrites = false;
    ShowAll("four");
    EXPECT_TRUE(Warnings([&] { Save(4); }).isEmpty());
    for (int game = 1; game <= 4; ++game)
        EXPECT_TRUE(FileText().contains(QStringLiteral("[juNum:%1]").arg(game))) << game;
    // Leaving the table forgets the games, the ones in memory too.
    own().refuseWrites = true;
    Save(5);
    Call([&] { client->exit().ResetTable(); });
    EXPECT_FALSE(own().Exists(kFile));
    ShowAll("after");
    Load(5);
    EXPECT_EQ(State(0).lines(), QStringList({"after0"}));
}

TEST_F(RoundHistory, EverySettlementSavesItsGameAndTheScoreButtonShowsTheLast) {
    table().players[0].name = "me";
    for (std::uint64_t gross : {1000, 2000}) {
        fake.socket.InjectFrame(WinFrame(gross, gross - 30));
        fake.loop.Advance(100);
        fake.loop.Advance(16000);  // the continue countdown runs out
    }
    EXPECT_TRUE(FileText().contains("[juNum:1]"));
    EXPECT_TRUE(FileText().contains("count( 0 )( 3 )=" + U("总分：2000金币")));

    Score().SetVisible(false);
    ShowAll("changed");
    table().buttonLocked[kScoreButton] = false;
    Call([&] { client->Click("MainForm", "AnNiu", kScoreButton); });
    EXPECT_TRUE(Score().visible());
    EXPECT_EQ(State(0).lines().value(3), U("总分：2000金币"));
    EXPECT_EQ(State(4).lines(), QStringList({U("最终分：1970金币")}));
    // Hiding it loads nothing.
    ShowAll("again");
    Call([&] { client->Click("MainForm", "AnNiu", kScoreButton); });
    EXPECT_FALSE(Score().visible());
    EXPECT_EQ(State(0).lines(), QStringList({"again0"}));
}

TEST_F(RoundHistory, BeforeTheFirstGameTheScoreButtonShowsTheBoardAsItIs) {
    ShowAll("empty");
    Call([&] { client->Click("MainForm", "AnNiu", kScoreButton); });
    EXPECT_TRUE(Score().visible());
    EXPECT_EQ(State(2).lines(), QStringList({"empty2"}));
}

TEST_F(RoundHistory, LeavingTheTableDeletesTheFile) {
    Save(1);
    ASSERT_TRUE(own().Exists(kFile));
    Call([&] { client->exit().ResetTable(); });
    EXPECT_FALSE(own().Exists(kFile));
}

}  // namespace
}  // namespace kestra::test
