// Log lines, message names, and where the log writes them.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "MessageLog.h"
#include "MessageNames.h"

namespace kestra::lobby {
namespace {

// A fixed UTC instant makes every formatted line predictable down to the millisecond.
const QDateTime kWhen(QDate(2026, 12, 12), QTime(22, 11, 20, 123), Qt::UTC);

TEST(LogLine, HoldsTimeNumbersAndName) {
    // A message line holds the ISO time with milliseconds and Z, the message, wParam, lParam and
    // the name; a note line puts # before its text instead.
    EXPECT_EQ(FormatMessageLine(kWhen, {771, 0, 0}), "2026-12-12T22:11:20.123Z 771 0 0 connected");
    EXPECT_EQ(FormatMessageLine(kWhen, {274, 61472, 7}),
              "2026-12-12T22:11:20.123Z 274 61472 7 minimise");
    EXPECT_EQ(FormatNoteLine(kWhen, "sent 22"), "2026-12-12T22:11:20.123Z # sent 22");
}

TEST(LogLine, TimeIsWrittenInUtc) {
    // The same instant expressed at UTC+8 still prints 22:11:20.123Z, so the formatter converts to
    // UTC rather than printing the local clock.
    const QDateTime east = kWhen.toOffsetFromUtc(8 * 3600);
    EXPECT_TRUE(FormatMessageLine(east, {22, 0, 0}).startsWith("2026-12-12T22:11:20.123Z "));
}

struct NameCase {
    platform::LobbyMessage message;
    const char* name;
};

TEST(MessageNames, NameWhatTheClientPosts) {
    // For 274 the name comes from the wParam, with a generic name for any other wParam; a number
    // with no name gives "unknown".
    const NameCase cases[] = {
        {{22, 0, 0}, "connecting"},      {{771, 0, 0}, "connected"},
        {{1024, 0, 0}, "not-in-hand"},   {{1125, 0, 0}, "in-hand"},
        {{1126, 0, 0}, "login-pending"}, {{1127, 0, 0}, "hand-started"},
        {{274, 61728, 0}, "restore"},    {{274, 61472, 0}, "minimise"},
        {{274, 1, 0}, "system-command"}, {{9, 0, 0}, "unknown"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(ReceivedName(c.message), c.name) << c.message.message;
}

// The same number can have different names in each direction: 1125 received is in-hand, 1125 sent
// is ask-in-hand.
TEST(MessageNames, NameWhatTheLobbySends) {
    EXPECT_EQ(SentName(1125), "ask-in-hand");
    EXPECT_EQ(SentName(771), "leave-unless-busy");
    EXPECT_EQ(SentName(1024), "leave");
    EXPECT_EQ(SentName(22), "connect");
    EXPECT_EQ(SentName(1126), "unknown");
}

TEST(MessageLog, SendsMessagesToTheOutputAndNotesAsideAndBothToTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lobby.log");
    QBuffer out, notes;
    out.open(QIODevice::WriteOnly);
    notes.open(QIODevice::WriteOnly);
    QStringList seen;
    {
        MessageLog log(&out, &notes);
        QString error;
        ASSERT_TRUE(log.OpenFile(path, error)) << error.toStdString();
        // The listener gets every line, whether it is a message, a note or output, which makes
        // three lines here.
        log.SetListener([&](const QString& line) { seen << line; });
        log.Message({1024, 0, 0});
        log.Note("client started");
        log.Output("received: 1024");
    }
    const QRegularExpression message("^\\S+Z 1024 0 0 not-in-hand\n$");
    // Only the first line is matched, because the output line follows it in the same buffer.
    EXPECT_TRUE(message.match(QString::fromUtf8(out.data()).section('\n', 0, 0) + '\n').hasMatch())
        << out.data().toStdString();
    EXPECT_TRUE(out.data().endsWith("\nreceived: 1024\n"));
    EXPECT_TRUE(notes.data().endsWith(" # client started\n"));
    // Message lines and output lines never go to the notes device.
    EXPECT_FALSE(notes.data().contains("1024"));
    ASSERT_EQ(seen.size(), 3);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the same three lines the listener saw, in order, each ending in a newline.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), seen.join('\n') + '\n');
}

TEST(MessageLog, AppendsToAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lobby.log");
    // Two separate logs open the same path; because opening appends, the file ends up with two
    // lines.
    for (int run = 0; run < 2; ++run) {
        MessageLog log(nullptr, nullptr);
        QString error;
        ASSERT_TRUE(log.OpenFile(path, error));
        log.Message({22, 0, 0});
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("connecting\n"), 2);
}

TEST(MessageLog, ReportsAFileItCannotOpen) {
    QTemporaryDir dir;
    MessageLog log(nullptr, nullptr);
    QString error;
    // A directory cannot be opened as a log file; OpenFile returns false and fills in a reason.
    EXPECT_FALSE(log.OpenFile(dir.path(), error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace kestra::lobby
