// The client's own folder for the files it writes: in the user's state folder, made on the
// first write, gone with the client, and the folders of clients that no longer run swept.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/qt/QtFiles.h"

namespace kestra::platform::qt {
namespace {

// The pid of a process that has ended and been reaped.
qint64 EndedPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class QtFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(home.path() + "/state"));
        QDir().mkpath(program);
    }
    void TearDown() override {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_STATE_HOME");
    }

    QTemporaryDir home;
    QString program = home.path() + "/kst";
};

TEST_F(QtFilesTest, TheClientsOwnFolderLivesAndEndsWithIt) {
    const QString own = ClientStateFolder();
    EXPECT_TRUE(own.startsWith(home.path() + "/")) << own.toStdString();
    EXPECT_TRUE(own.endsWith("/clients/" + QString::number(QCoreApplication::applicationPid())));
    const QString clients = QFileInfo(own).path();
    const QString ended = clients + "/" + QString::number(EndedPid());
    const QString running = clients + "/" + QString::number(getppid());
    const QString other = clients + "/notes";
    for (const QString& folder : {ended, running, other, own}) ASSERT_TRUE(QDir().mkpath(folder));
    QFile earlier(own + "/info.mw");  // an earlier client that had our pid
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    {
        QtFiles files(program, own);
        EXPECT_FALSE(QFileInfo::exists(ended));
        EXPECT_TRUE(QFileInfo::exists(running));
        EXPECT_TRUE(QFileInfo::exists(other));
        EXPECT_FALSE(files.State().Exists("\\info.mw"));

        EXPECT_TRUE(files.State().Write("\\info.mw", "[juNum:1]\r\n"));
        EXPECT_EQ(files.State().Read("\\info.mw").value_or(QByteArray()), "[juNum:1]\r\n");
        EXPECT_TRUE(QFile::exists(own + "/info.mw"));
        EXPECT_FALSE(QFile::exists(program + "/info.mw")) << "nothing beside the program";
    }
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(running));
}

TEST_F(QtFilesTest, WithoutAStateFolderWritesFailAndGoNowhereElse) {
    QtFiles files(program, QString());
    EXPECT_FALSE(files.State().Write("\\info.mw", "x"));
    EXPECT_FALSE(files.State().Exists("\\info.mw"));
    EXPECT_FALSE(QFile::exists(program + "/info.mw"));
}

}  // namespace
}  // namespace kestra::platform::qt
