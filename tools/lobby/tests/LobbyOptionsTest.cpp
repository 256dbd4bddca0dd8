// The lobby's command line: settings, secrets from files, the scripted mode, and errors.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LobbyOptions.h"

namespace kestra::lobby {
namespace {

// A program name is prepended because the parser treats the first element as the program itself;
// the reason is copied out even when parsing succeeds.
std::optional<LobbyOptions> Parse(QStringList arguments, QString* error = nullptr) {
    arguments.prepend("kestra-lobby");
    LobbyOptionParser parser;
    QString reason;
    auto options = parser.Parse(arguments, reason);
    if (error) *error = reason;
    return options;
}

// fileName is read before the QFile goes out of scope; its destructor then closes and flushes the
// file, so the contents are on disk before Parse reads them.
QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
}

// With no arguments, the title and caption take their defaults, the numbers are 0, the paths are
// empty and there is no script.
TEST(LobbyOptions, DefaultsToTheNormalLobbyWithAWindow) {
    const auto o = Parse({});
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->settings.title, QString::fromUtf8("Morrow山庄"));
    EXPECT_EQ(o->settings.caption, "kst");
    EXPECT_EQ(o->settings.mode, 0);
    EXPECT_EQ(o->settings.port, 0);
    EXPECT_TRUE(o->settings.credential.isEmpty());
    EXPECT_TRUE(o->clientPath.isEmpty());
    EXPECT_TRUE(o->logPath.isEmpty());
    EXPECT_FALSE(o->noStart);
    EXPECT_FALSE(o->script.has_value());
}

// Every option is given once; --no-start is a flag that takes no value, and every other option
// takes the next argument.
TEST(LobbyOptions, ReadsEverySetting) {
    const auto o = Parse({"--title",
                          "Test lobby",
                          "--account",
                          "alice",
                          "--credential",
                          "s3cret",
                          "--server",
                          "example.test",
                          "--port",
                          "24000",
                          "--location",
                          QString::fromUtf8("东厅8号桌"),
                          "--proxy-type",
                          "5",
                          "--proxy-host",
                          "proxy.test",
                          "--proxy-port",
                          "1080",
                          "--proxy-user",
                          "bob",
                          "--proxy-password",
                          "pr0xy",
                          "--mode",
                          "1",
                          "--caption",
                          "kst-7",
                          "--client",
                          "/opt/kestra",
                          "--log",
                          "/tmp/lobby.log",
                          "--no-start",
                          "--script",
                          "start; quit"});
    ASSERT_TRUE(o.has_value());
    const LobbySettings& s = o->settings;
    EXPECT_EQ(s.title, "Test lobby");
    EXPECT_EQ(s.account, "alice");
    EXPECT_EQ(s.credential, "s3cret");
    EXPECT_EQ(s.server, "example.test");
    EXPECT_EQ(s.port, 24000);
    EXPECT_EQ(s.location, QString::fromUtf8("东厅8号桌"));
    EXPECT_EQ(s.proxyType, 5);
    EXPECT_EQ(s.proxyHost, "proxy.test");
    EXPECT_EQ(s.proxyPort, 1080);
    EXPECT_EQ(s.proxyUser, "bob");
    EXPECT_EQ(s.proxyPassword, "pr0xy");
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.caption, "kst-7");
    EXPECT_EQ(o->clientPath, "/opt/kestra");
    EXPECT_EQ(o->logPath, "/tmp/lobby.log");
    EXPECT_TRUE(o->noStart);
    EXPECT_EQ(o->script, "start; quit");
}

// Only the first line is used and both \r and \n are stripped; a file with no line break at all is
// read whole.
TEST(LobbyOptions, ReadsSecretsFromTheFirstLineOfTheirFiles) {
    QTemporaryDir dir;
    const QString credential = WriteFile(dir, "credential", "s3cret\r\nsecond line\n");
    const QString password = WriteFile(dir, "password", "pr0xy");
    const auto o = Parse({"--credential-file", credential, "--proxy-password-file", password});
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->settings.credential, "s3cret");
    EXPECT_EQ(o->settings.proxyPassword, "pr0xy");
}

// One row of the table-driven cases below; name becomes the test's name.
struct BadLine {
    const char* name;
    QStringList arguments;
    const char* reason;  // a part of the error text
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

// Each bad line must be refused, and the error must contain the given fragment, checked as a
// substring.
TEST_P(BadLines, AreRefusedWithAReason) {
    QString error;
    EXPECT_FALSE(Parse(GetParam().arguments, &error).has_value());
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
}

// The cases cover a mode out of range, ports that are not whole numbers, an unknown option, a
// missing value, a stray positional argument, a $ inside a field (the start line uses $ as its
// separator), a secret given both ways and an unreadable secret file.
INSTANTIATE_TEST_SUITE_P(
    Options, BadLines,
    ::testing::Values(BadLine{"ModeTwo", {"--mode", "2"}, "--mode"},
                      BadLine{"PortNotANumber", {"--port", "http"}, "--port"},
                      BadLine{"ProxyPortNotWhole", {"--proxy-port", "10.5"}, "--proxy-port"},
                      BadLine{"UnknownOption", {"--seat", "3"}, "seat"},
                      BadLine{"MissingValue", {"--account"}, "account"},
                      BadLine{"StrayArgument", {"alice"}, "alice"},
                      BadLine{"TerminatorInAField", {"--location", "a$b"}, "$"},
                      BadLine{"CredentialTwice",
                              {"--credential", "x", "--credential-file", "/dev/null"},
                              "not both"},
                      BadLine{"ProxyPasswordTwice",
                              {"--proxy-password", "x", "--proxy-password-file", "/dev/null"},
                              "not both"},
                      BadLine{"MissingCredentialFile",
                              {"--credential-file", "/nonexistent/credential"},
                              "/nonexistent/credential"}),
    [](const auto& test) { return std::string(test.param.name); });

// The error here is about the credential option itself, yet its value must not be quoted in the
// message.
TEST(LobbyOptions, ErrorsNeverRepeatTheSecret) {
    QString error;
    EXPECT_FALSE(Parse({"--credential", "s3cret", "--credential-file", "/dev/null"}, &error));
    EXPECT_FALSE(error.contains("s3cret"));
}

// An explicit path wins; otherwise the second argument is used; failing both, the path comes from
// the third, so "/work/dist/bin" becomes "/work/dist/kst/kestra".
TEST(ResolveClient, PrefersTheAskedProgramThenTheBuildsThenTheOneBesideTheLobby) {
    EXPECT_EQ(ResolveClient("/opt/kestra", "/usr/lib/kestra", "/dist/bin"), "/opt/kestra");
    EXPECT_EQ(ResolveClient("", "/usr/lib/kestra", "/dist/bin"), "/usr/lib/kestra");
    EXPECT_EQ(ResolveClient("", "", "/work/dist/bin"), "/work/dist/kst/kestra");
}

}  // namespace
}  // namespace kestra::lobby
