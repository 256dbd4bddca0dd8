// The word filter and the wrapping of lines into the history.

#include <gtest/gtest.h>

#include "chat/ChatText.h"
#include "support/QtPrint.h"
#include "ui/Scene.h"

namespace kestra::test {

namespace {

QStringList Wrapped(const QString& text, int width = chat::kHistoryColumns) {
    ui::Scene scene;
    ui::Control& list = scene.main().Add("List", -1, ui::ControlKind::List);
    chat::AddWrapped(list, text, width);
    return list.lines();
}

QString Digits(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar('0' + i % 10);
    return s;
}

}  // namespace

TEST(AddWrapped, WrapsByColumns) {
    const QString hundred = Digits(100);
    struct Case {
        const char* what;
        QString text;
        QStringList entries;
    };
    const Case cases[] = {
        {"short line", "hello", {"hello"}},
        {"one character", "x", {"x"}},
        {"empty", "", {}},
        {"cut at NUL", QString("ab") + QChar(0) + "cd", {"ab"}},
        {"nothing before NUL", QString(QChar(0)) + "cd", {}},
        // 45 characters, then two indented entries; the last ends with the final character.
        {"100 single-byte characters",
         hundred,
         {hundred.left(45), " " + hundred.mid(45, 43), " " + hundred.mid(88)}},
        // A double-byte character counts two columns: 22 of them fill 44 columns.
        {"double-byte characters",
         QString(30, QChar(0x4E2D)),
         {QString(23, QChar(0x4E2D)), " " + QString(7, QChar(0x4E2D))}},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrapped(c.text), c.entries) << c.what;
}

TEST(FiltChat, RemovesEveryListedWordInOrder) {
    const QStringList operatorWords{QString::fromUtf8("张三"), QString()};
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"what the fuck is this", "what the  is this"},
        {"FUCK stays: the match is exact", "FUCK stays: the match is exact"},
        {"shitshit", ""},
        {"你他妈的真行", "你真行"},
        {"婊子养的", ""},      // the longer word goes first
        {"张三来了", "来了"},  // the operator's words
        {"fu法轮功ck", ""},    // removing one word may join the pieces of the next
    };
    for (const Case& c : cases)
        EXPECT_EQ(chat::FiltChat(QString::fromUtf8(c.text), operatorWords),
                  QString::fromUtf8(c.shown))
            << c.text;
}

TEST(ParseWordList, ReadsUtf8OrGbkOneWordALine) {
    const QStringList words{QString::fromUtf8("张三"), QString::fromUtf8("李四")};
    EXPECT_EQ(chat::ParseWordList("\xEF\xBB\xBF张三\r\n\r\n 李四 \n"), words);
    QByteArray gbk = "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4\r\n";  // the same in GBK
    EXPECT_EQ(chat::ParseWordList(gbk), words);
    EXPECT_TRUE(chat::ParseWordList("").isEmpty());
}

}  // namespace kestra::test
