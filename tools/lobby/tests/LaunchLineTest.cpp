// The launch line built from the lobby's settings, read back with the client's own parser.

#include <gtest/gtest.h>

#include <QStringList>

#include "LobbySettings.h"
#include "launch/LaunchFields.h"

namespace kestra::lobby {
namespace {

// Normal-mode settings with a non-ASCII title and location, showing that both pass through the
// line unchanged. The proxy fields keep their defaults, so they come out empty or 0.
LobbySettings Table8() {
    LobbySettings s;
    s.title = QString::fromUtf8("Morrow山庄");
    s.account = "alice";
    s.credential = "s3cret";
    s.server = "127.0.0.1";
    s.port = 24000;
    s.location = QString::fromUtf8("东厅8号桌");
    s.caption = "kst";
    return s;
}

// Mode 1 with a title other than the default and a different caption.
LobbySettings Automatic() {
    LobbySettings s = Table8();
    s.title = "Test lobby";
    s.mode = 1;
    s.caption = "kst-7";
    return s;
}

// Proxy type 5 with both secrets set, so the masking of field 10 can be checked as well as field
// 2.
LobbySettings ThroughProxy() {
    LobbySettings s = Table8();
    s.proxyType = 5;
    s.proxyHost = "proxy.local";
    s.proxyPort = 1080;
    s.proxyUser = "bob";
    s.proxyPassword = "pr0xy";
    return s;
}

struct LineCase {
    const char* name;
    LobbySettings settings;
    const char* line;
    const char* masked;
};

class LaunchLineCases : public ::testing::TestWithParam<LineCase> {};

// Also checks that neither secret appears in the masked line. An empty secret is skipped, because
// every string contains the empty string.
TEST_P(LaunchLineCases, BuildsThirteenFieldsAndMasksTheSecrets) {
    const LineCase& c = GetParam();
    EXPECT_EQ(LaunchLine(c.settings), QString::fromUtf8(c.line));
    const auto masked = MaskedLaunchLine(c.settings);
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(*masked, QString::fromUtf8(c.masked));
    for (const QString& secret : {c.settings.credential, c.settings.proxyPassword}) {
        if (!secret.isEmpty()) {
            EXPECT_FALSE(masked->contains(secret));
        }
    }
}

// A round trip through the client's JoinLaunchLine and ParseLaunchLine must give back all 13
// fields, with watching false.
TEST_P(LaunchLineCases, TheClientReadsBackEverySetting) {
    const LobbySettings& s = GetParam().settings;
    const auto fields =
        launch::ParseLaunchLine(launch::JoinLaunchLine(QStringList{*LaunchLine(s)}));
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->fieldsPresent, 13);
    EXPECT_FALSE(fields->watching);
    EXPECT_EQ(fields->account, s.account);
    EXPECT_EQ(fields->credential, s.credential);
    EXPECT_EQ(fields->host, s.server);
    EXPECT_EQ(fields->port, s.port);
    EXPECT_EQ(fields->location, s.location);
    EXPECT_EQ(fields->proxyType, s.proxyType);
    EXPECT_EQ(fields->proxyHost, s.proxyHost);
    EXPECT_EQ(fields->proxyPort, s.proxyPort);
    EXPECT_EQ(fields->proxyUser, s.proxyUser);
    EXPECT_EQ(fields->proxyPassword, s.proxyPassword);
    EXPECT_EQ(fields->automatic(), s.automatic());
    EXPECT_EQ(fields->lobbyTitle, s.title);
    EXPECT_EQ(fields->caption, s.caption);
}

// In the Empty case the masked line equals the plain one, because empty secrets stay empty.
INSTANTIATE_TEST_SUITE_P(
    Settings, LaunchLineCases,
    ::testing::Values(LineCase{"Normal", Table8(),
                               "alice$s3cret$127.0.0.1$24000$东厅8号桌$0$$0$$$0$Morrow山庄$kst$",
                               "alice$****$127.0.0.1$24000$东厅8号桌$0$$0$$$0$Morrow山庄$kst$"},
                      LineCase{"Automatic", Automatic(),
                               "alice$s3cret$127.0.0.1$24000$东厅8号桌$0$$0$$$1$Test lobby$kst-7$",
                               "alice$****$127.0.0.1$24000$东厅8号桌$0$$0$$$1$Test lobby$kst-7$"},
                      LineCase{
                          "Proxy", ThroughProxy(),
                          "alice$s3cret$127.0.0.1$24000$东厅8号桌$5$proxy.local$1080$bob$pr0xy$0$"
                          "Morrow山庄$kst$",
                          "alice$****$127.0.0.1$24000$东厅8号桌$5$proxy.local$1080$bob$****$0$"
                          "Morrow山庄$kst$"},
                      LineCase{"Empty", LobbySettings{}, "$$$0$$0$$0$$$0$$$", "$$$0$$0$$0$$$0$$$"}),
    [](const auto& test) { return std::string(test.param.name); });

// Covers text fields, including both secrets. The masked line is refused as well, because it is
// built only when the real line can be.
TEST(LaunchLine, RefusesATextHoldingTheFieldTerminator) {
    for (QString LobbySettings::*field :
         {&LobbySettings::account, &LobbySettings::credential, &LobbySettings::location,
          &LobbySettings::proxyPassword, &LobbySettings::caption}) {
        LobbySettings s = Table8();
        s.*field = "a$b";
        EXPECT_FALSE(LaunchLine(s).has_value());
        EXPECT_FALSE(MaskedLaunchLine(s).has_value());
    }
}

// Port 40000 is written as given, and the client's parser refuses the line, so range checks are
// left to the client.
TEST(LaunchLine, PassesOutOfRangeNumbersForTheClientToRefuse) {
    LobbySettings s = Table8();
    s.port = 40000;
    const auto line = LaunchLine(s);
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->contains("$40000$"));
    EXPECT_FALSE(launch::ParseLaunchLine(*line).has_value());
}

// In normal mode the caption setting is ignored and the client keeps its default caption, which
// this test expects to be "kst".
TEST(ClientWindow, IsTheCaptionOnlyInAutomaticMode) {
    LobbySettings normal = Table8();
    normal.caption = "kst-other";
    EXPECT_EQ(ClientWindowTitle(normal), "kst");
    EXPECT_EQ(ClientWindowTitle(Automatic()), "kst-7");
}

// Table8's title is the default title, so normal mode finds it. After renaming, only automatic
// mode would still find the lobby.
TEST(ClientWindow, FindsTheLobbyUnderAnyTitleOnlyInAutomaticMode) {
    EXPECT_TRUE(ClientFindsLobby(Table8()));
    EXPECT_TRUE(ClientFindsLobby(Automatic()));
    LobbySettings renamed = Table8();
    renamed.title = "Test lobby";
    EXPECT_FALSE(ClientFindsLobby(renamed));
}

}  // namespace
}  // namespace kestra::lobby
