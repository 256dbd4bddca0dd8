/*
 * Tests the Unix lobby link on the real Qt loop. LinkSocketName turns a window title into a socket
 * file name, EncodeLinkMessage and DecodeLinkMessage carry one message as a 12-byte datagram, and
 * UnixLobbyLink binds, finds, posts to and watches windows as datagram sockets in the link folder.
 * The fixture points KESTRA_LINK_DIR at a fresh temporary folder for each test and waits by
 * pumping Qt events. Some tests make raw sockets or child processes to play other programs.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/qt/LinkFolder.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/UnixLobbyLink.h"

namespace kestra::platform::qt {
namespace {

TEST(LinkSocketName, EncodesTitles) {
    struct Case {
        // Letters, digits and -._~ pass through. Every other byte of the UTF-8 form becomes % and
        // two upper-case hex digits, so a space is %20, a slash %2F, and each of the two Chinese
        // characters three escapes. An empty title gives an empty name.
        QString title, name;
    } cases[] = {
        {"kst", "kst"},
        {QString::fromUtf8("Morrow山庄"), "Morrow%E5%B1%B1%E5%BA%84"},
        {"a b/c", "a%20b%2Fc"},
        {"A-z.0_9~", "A-z.0_9~"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkSocketName(c.title), c.name) << c.title.toStdString();
}

TEST(LinkSocketName, HashesLongTitles) {
    // Sixty-four characters is not yet too long, so the name is the title itself.
    const QString exactly64(64, QChar('x'));
    EXPECT_EQ(LinkSocketName(exactly64), exactly64);
    // 22 Chinese characters are 66 encoded bytes... far more than 64 characters once encoded.
    const QString longTitle = QString::fromUtf8("山").repeated(22);
    const QString name = LinkSocketName(longTitle);
    // The hashed name is sha256- followed by the first 32 hex digits of the SHA-256 of the title's
    // UTF-8 bytes, 39 characters in all.
    EXPECT_EQ(name,
              "sha256-" + QString::fromLatin1(QCryptographicHash::hash(longTitle.toUtf8(),
                                                                       QCryptographicHash::Sha256)
                                                  .toHex()
                                                  .left(32)));
    EXPECT_EQ(name.size(), 7 + 32);
}

TEST(LinkMessage, IsTwelveLittleEndianBytes) {
    // Three 4-byte little-endian fields. For example, 274 is 0x112 and becomes 12 01 00 00, and
    // 61728 is 0xF120 and becomes 20 f1 00 00.
    const QByteArray bytes = EncodeLinkMessage({274, 61728, 0x01020304});
    ASSERT_EQ(bytes.size(), 12);
    EXPECT_EQ(bytes, QByteArray::fromHex("120100002"
                                         "0f10000"
                                         "04030201"));
    const auto back = DecodeLinkMessage(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->message, 274u);
    EXPECT_EQ(back->wParam, 61728u);
    EXPECT_EQ(back->lParam, 0x01020304u);
    // Decoding takes exactly 12 bytes: one short or one extra yields no message.
    EXPECT_FALSE(DecodeLinkMessage(bytes.left(11)).has_value());
    EXPECT_FALSE(DecodeLinkMessage(bytes + 'x').has_value());
}

// A private link folder for each test, through the environment the platform reads.
class LinkFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder sits one level under the temporary directory and does not exist yet, so the
        // link code has to create it.
        folder = dir.path() + "/link";
        qputenv("KESTRA_LINK_DIR", folder.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("KESTRA_LINK_DIR"); }

    // Pumps Qt events in 10 ms slices until done holds or five seconds pass. It then asks done
    // once more, so a success at the last moment still counts.
    static bool WaitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    QTemporaryDir dir;
    QString folder;
    QtApp app;
};

TEST_F(LinkFolderTest, MessagesReachTheBoundWindow) {
    UnixLobbyLink lobby(app), client(app);
    std::vector<LobbyMessage> got;
    lobby.Bind(QString::fromUtf8("Morrow山庄"), [&](const LobbyMessage& m) { got.push_back(m); });
    // Bind makes the socket file under the encoded title.
    EXPECT_TRUE(QFile::exists(folder + "/Morrow%E5%B1%B1%E5%BA%84"));
    EXPECT_TRUE(client.Find(QString::fromUtf8("Morrow山庄")));
    EXPECT_FALSE(client.Find("nobody"));
    EXPECT_TRUE(client.Post(QString::fromUtf8("Morrow山庄"), {771, 0, 0}));
    EXPECT_TRUE(client.Post(QString::fromUtf8("Morrow山庄"), {274, 61472, 0}));
    // Posting to a title that has no window returns false.
    EXPECT_FALSE(client.Post("nobody", {22, 0, 0}));
    ASSERT_TRUE(WaitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0].message, 771u);
    EXPECT_EQ(got[1].wParam, 61472u);
}

TEST_F(LinkFolderTest, CreatesAPrivateFolderAndRefusesALooseOne) {
    ASSERT_TRUE(LinkFolder().has_value());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
    // LinkFolder creates the folder with owner-only access.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Opening the folder to others makes LinkFolder fail, and then even a window just bound cannot
    // be found.
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(LinkFolder().has_value());
    UnixLobbyLink lobby(app);
    lobby.Bind("lobby", [](const LobbyMessage&) {});
    EXPECT_FALSE(lobby.Find("lobby")) << "a loose folder hides every window";
}

TEST_F(LinkFolderTest, StaleSocketFileIsNotAWindowAndYieldsToANewBind) {
    ASSERT_TRUE(LinkFolder().has_value());
    // A socket file whose owner is gone.
    const QByteArray path = QFile::encodeName(folder + "/stale");
    {
        // A socket that is bound and then closed leaves its file behind with nobody reading it.
        const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(fd);
    }
    UnixLobbyLink client(app);
    // Find does not count a file that nobody reads as a window.
    EXPECT_FALSE(client.Find("stale"));
    UnixLobbyLink lobby(app);
    int got = 0;
    // A new Bind takes the stale name, and posts to it arrive.
    lobby.Bind("stale", [&](const LobbyMessage&) { ++got; });
    EXPECT_TRUE(client.Post("stale", {1125, 0, 0}));
    EXPECT_TRUE(WaitFor([&] { return got == 1; }));
}

TEST_F(LinkFolderTest, AWatchFiresOnceWhenItsWindowGoesAwayOrIsReplaced) {
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<UnixLobbyLink>&)> change;
    } cases[] = {
        {"its program ends", [](std::unique_ptr<UnixLobbyLink>& lobby) { lobby.reset(); }},
        {"a new window of the same title",
         [this](std::unique_ptr<UnixLobbyLink>& lobby) {
             lobby = std::make_unique<UnixLobbyLink>(app);
             lobby->Bind("lobby", [](const LobbyMessage&) {});
         }},
        {"its socket file is removed",
         [this](std::unique_ptr<UnixLobbyLink>&) { QFile::remove(folder + "/lobby"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lobby = std::make_unique<UnixLobbyLink>(app);
        lobby->Bind("lobby", [](const LobbyMessage&) {});
        UnixLobbyLink client(app);
        int gone = 0;
        // The watch must stay quiet for other titles, fire once for its own window's change, and
        // then never again.
        client.Watch("lobby", [&] { ++gone; });
        // Other windows coming and going are no news.
        {
            UnixLobbyLink other(app);
            other.Bind("other", [](const LobbyMessage&) {});
            // Pumping events here lets the watch see the other window's file come and go before
            // gone is checked.
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(gone, 0);
        // Each case changes the window in a different way: the program ends, a new window takes
        // the title, or the file is deleted.
        c.change(lobby);
        ASSERT_TRUE(WaitFor([&] { return gone > 0; }));
        // Later changes in the folder fire nothing more.
        UnixLobbyLink later(app);
        later.Bind("later", [](const LobbyMessage&) {});
        // A 50 ms round of events gives a second firing time to show before the count is checked.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(gone, 1);
    }
}

TEST_F(LinkFolderTest, AWatchFiresWhenTheProgramBehindItsWindowIsKilled) {
    ASSERT_TRUE(LinkFolder().has_value());
    const QByteArray path = QFile::encodeName(folder + "/lobby");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Another process binds the window and waits; killed, it leaves its socket file behind.
    const pid_t lobby = fork();
    ASSERT_GE(lobby, 0);
    if (lobby == 0) {
        const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        const char bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        if (write(ready[1], &bound, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char bound = 0;
    // Reading the byte blocks until the child has tried to bind, so the Watch starts only once the
    // window exists.
    ASSERT_EQ(read(ready[0], &bound, 1), 1);
    close(ready[0]);
    ASSERT_EQ(bound, 1);

    UnixLobbyLink client(app);
    int gone = 0;
    client.Watch("lobby", [&] { ++gone; });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(gone, 0);
    kill(lobby, SIGKILL);
    waitpid(lobby, nullptr, 0);
    // SIGKILL runs no cleanup, so the file stays; the watch has to notice that the owner is gone
    // while the file is still there.
    EXPECT_TRUE(QFile::exists(folder + "/lobby"));
    EXPECT_TRUE(WaitFor([&] { return gone > 0; })) << "a killed lobby went unnoticed";
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A further round of events must not fire the watch a second time.
    EXPECT_EQ(gone, 1);
}

TEST_F(LinkFolderTest, AnOlderWindowEndingLeavesANewerOneOfItsTitleInPlace) {
    UnixLobbyLink client(app);
    int got = 0;
    {
        auto older = std::make_unique<UnixLobbyLink>(app);
        older->Bind("lobby", [](const LobbyMessage&) {});
        UnixLobbyLink newer(app);
        newer.Bind("lobby", [&](const LobbyMessage&) { ++got; });
        // Ending the older link must not remove the file that the newer bind of the same title now
        // holds.
        older.reset();
        EXPECT_TRUE(client.Find("lobby")) << "the newer window of the title is still there";
        EXPECT_TRUE(client.Post("lobby", {1125, 0, 0}));
        EXPECT_TRUE(WaitFor([&] { return got == 1; }));
    }
    // Once the newer window ends too, its file is removed and Find fails.
    EXPECT_FALSE(client.Find("lobby"));
    EXPECT_FALSE(QFile::exists(folder + "/lobby")) << "the window's file goes with it";
}

TEST_F(LinkFolderTest, AWindowThatIsNotThereIsNotWatched) {
    UnixLobbyLink client(app);
    int gone = 0;
    // Nothing is bound under lobby yet when Watch starts.
    client.Watch("lobby", [&] { ++gone; });
    UnixLobbyLink lobby(app);
    lobby.Bind("lobby", [](const LobbyMessage&) {});
    lobby.Bind("moved", [](const LobbyMessage&) {});
    // Neither the later Bind of the title nor the same link binding another title afterwards fires
    // the watch.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(gone, 0);
}

TEST_F(LinkFolderTest, IgnoresDatagramsOfTheWrongSize) {
    UnixLobbyLink lobby(app);
    std::vector<LobbyMessage> got;
    lobby.Bind("lobby", [&](const LobbyMessage& m) { got.push_back(m); });
    const QByteArray path = QFile::encodeName(folder + "/lobby");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    // Datagrams of 11, 13 and 0 bytes go out before the one valid 12-byte message, and only that
    // one may arrive.
    for (const QByteArray& datagram :
         {QByteArray(11, 'a'), QByteArray(13, 'a'), QByteArray(), EncodeLinkMessage({22, 0, 0})})
        sendto(fd, datagram.constData(), static_cast<std::size_t>(datagram.size()), 0,
               reinterpret_cast<sockaddr*>(&address), sizeof(address));
    close(fd);
    ASSERT_TRUE(WaitFor([&] { return !got.empty(); }));
    // Another round of events lets any further datagram arrive before the count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, 22u);
}

TEST_F(LinkFolderTest, DropsMessagesFromAnotherUser) {
    // Only root can fork a child that switches to another uid.
    if (getuid() != 0) GTEST_SKIP() << "needs root to send as another user";
    UnixLobbyLink lobby(app);
    std::vector<LobbyMessage> got;
    lobby.Bind("lobby", [&](const LobbyMessage& m) { got.push_back(m); });
    // Let another user reach the socket at all, so only the credentials check stands.
    chmod(QFile::encodeName(dir.path()).constData(), 0711);
    chmod(QFile::encodeName(folder).constData(), 0711);
    chmod(QFile::encodeName(folder + "/lobby").constData(), 0666);
    const QByteArray path = QFile::encodeName(folder + "/lobby");
    const pid_t child = fork();
    if (child == 0) {
        // The child's exit code is 2 if setuid failed and 1 if the send failed; the parent needs
        // 0, so it knows the datagram really went out.
        if (setuid(65534) != 0) _exit(2);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        const QByteArray datagram = EncodeLinkMessage({1024, 0, 0});
        const auto sent = sendto(fd, datagram.constData(), 12, 0,
                                 reinterpret_cast<sockaddr*>(&address), sizeof(address));
        _exit(sent == 12 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not send at all";
    // The folder goes back to owner-only, since a loose folder hides every window and self could
    // not Post otherwise.
    chmod(QFile::encodeName(folder).constData(), 0700);
    UnixLobbyLink self(app);
    // The 22 is sent only after the other user's 1024 was sent, so a single received message equal
    // to 22 shows that the 1024 was dropped.
    ASSERT_TRUE(self.Post("lobby", {22, 0, 0}));
    ASSERT_TRUE(WaitFor([&] { return !got.empty(); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, 22u) << "the other user's 1024 was dropped";
}

}  // namespace
}  // namespace kestra::platform::qt
