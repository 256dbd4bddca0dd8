/*
 * Checks ParseLaunchLine, which reads a '$'-separated launch line of up to thirteen fields and
 * keeps defaults for the fields that are missing. A line of exactly six items whose last item is a
 * number is read as a watching line. A line is refused when a numeric field is not a number or is
 * above 16 bits, or when the account, credential or proxy login is too long or holds Chinese
 * characters. Each value case changes one field of kFull through WithField, so that field alone
 * decides whether the line is accepted. JoinLaunchLine is checked for building one line from
 * several arguments.
 */
#include <gtest/gtest.h>

#include "launch/LaunchFields.h"
#include "support/QtPrint.h"

namespace kestra::launch {
namespace {

// The line has thirteen fields, each ended by '$', so split gives a fourteenth, empty part;
// WithField keeps that part, so joining again keeps the trailing '$'.
const QString kFull = QString::fromUtf8(
    "alice$s3cret$game.example$9000$东厅1号桌$5$proxy.local$1080$puser$ppass$1$Lobby$kst1$");

TEST(LaunchFields, ReadsAllThirteenFields) {
    const auto f = ParseLaunchLine(kFull);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->account, "alice");
    EXPECT_EQ(f->credential, "s3cret");
    EXPECT_EQ(f->host, "game.example");
    EXPECT_EQ(f->port, 9000);
    EXPECT_EQ(f->location, QString::fromUtf8("东厅1号桌"));
    EXPECT_EQ(f->proxyType, 5);
    EXPECT_EQ(f->proxyHost, "proxy.local");
    EXPECT_EQ(f->proxyPort, 1080);
    EXPECT_EQ(f->proxyUser, "puser");
    EXPECT_EQ(f->proxyPassword, "ppass");
    EXPECT_TRUE(f->automatic());
    EXPECT_EQ(f->lobbyTitle, "Lobby");
    EXPECT_EQ(f->caption, "kst1");
    EXPECT_FALSE(f->watching);
    EXPECT_EQ(f->fieldsPresent, 13);
}

TEST(LaunchFields, MissingFieldsKeepTheirDefaults) {
    // Only the first four fields are given, so every field from the location onward keeps its
    // default.
    const auto f = ParseLaunchLine("alice$s3cret$game.example$9000$");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fieldsPresent, 4);
    EXPECT_EQ(f->port, 9000);
    EXPECT_EQ(f->location, "");
    EXPECT_EQ(f->proxyType, 0);
    EXPECT_EQ(f->proxyPort, 0);
    EXPECT_EQ(f->mode, 0);
    EXPECT_FALSE(f->automatic());
    EXPECT_EQ(f->lobbyTitle, "");
    EXPECT_FALSE(f->watching);
}

TEST(LaunchFields, AWatchingLineEndsWithANumberAfterFiveFields) {
    // There is no trailing '$' and the sixth item is a number, so it is read as watchStat rather
    // than as proxyType, and only five fields count as present.
    const auto f = ParseLaunchLine(QString::fromUtf8("bob$tok$game.example$9000$北厅$226"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->watching);
    EXPECT_EQ(f->watchStat, 226);
    EXPECT_EQ(f->location, QString::fromUtf8("北厅"));
    EXPECT_EQ(f->fieldsPresent, 5);
    EXPECT_EQ(f->proxyType, 0);  // a watcher always connects directly
    EXPECT_FALSE(f->automatic());
}

TEST(LaunchFields, TextAfterTheThirteenthFieldIsIgnored) {
    const auto f = ParseLaunchLine(kFull + "$");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption, "kst1");
    EXPECT_EQ(f->fieldsPresent, 13);
}

// Replaces field k (1-based) of the full line.
QString WithField(int k, const QString& value) {
    // For example, WithField(4, "32768") splits kFull into 14 parts, puts the new text in parts[3]
    // (the port) and joins them again, leaving every other field and the empty last part as they
    // were.
    QStringList parts = kFull.split('$');
    parts[k - 1] = value;
    return parts.join('$');
}

struct FieldCase {
    const char* what;
    int field;
    QString value;
    bool accepted;
};

class LaunchFieldValues : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LaunchFieldValues, AcceptOrRefuse) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(ParseLaunchLine(WithField(c.field, c.value)).has_value(), c.accepted);
}

// The limits shown are: ports accept 32767 but not 32768 or 40000; proxy type accepts 3 and -2 but
// not 70000; the account may have 16 characters, the credential 228, the proxy user 255, and a
// proxy password of 256 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchFieldValues,
    ::testing::Values(
        FieldCase{"port_top", 4, "32767", true}, FieldCase{"port_above_16_bits", 4, "32768", false},
        FieldCase{"port_negative", 4, "-1", false},
        FieldCase{"port_not_a_number", 4, "90a0", false}, FieldCase{"port_empty", 4, "", false},
        FieldCase{"proxy_port_above_16_bits", 8, "40000", false},
        FieldCase{"proxy_port_not_a_number", 8, "socks", false},
        FieldCase{"proxy_type_other", 6, "3", true},
        FieldCase{"proxy_type_negative", 6, "-2", true},
        FieldCase{"proxy_type_above_16_bits", 6, "70000", false},
        FieldCase{"proxy_type_not_a_number", 6, "direct", false},
        FieldCase{"mode_other", 11, "2", true}, FieldCase{"mode_not_a_number", 11, "auto", false},
        FieldCase{"account_16", 1, QString(16, 'a'), true},
        FieldCase{"account_17", 1, QString(17, 'a'), false},
        FieldCase{"account_chinese", 1, QString::fromUtf8("张三"), false},
        FieldCase{"credential_228", 2, QString(228, 'c'), true},
        FieldCase{"credential_229", 2, QString(229, 'c'), false},
        FieldCase{"credential_chinese", 2, QString::fromUtf8("ab密码"), false},
        FieldCase{"proxy_user_255", 9, QString(255, 'u'), true},
        FieldCase{"proxy_user_256", 9, QString(256, 'u'), false},
        FieldCase{"proxy_password_256", 10, QString(256, 'p'), false}),
    [](const auto& test) { return std::string(test.param.what); });

// automatic() is true for mode 1 only; modes 0, 2 and -1 all parse but give false.
TEST(LaunchFields, ModeOneIsAutomaticAnythingElseNormal) {
    EXPECT_TRUE(ParseLaunchLine(WithField(11, "1"))->automatic());
    EXPECT_FALSE(ParseLaunchLine(WithField(11, "0"))->automatic());
    EXPECT_FALSE(ParseLaunchLine(WithField(11, "2"))->automatic());
    EXPECT_FALSE(ParseLaunchLine(WithField(11, "-1"))->automatic());
}

TEST(LaunchFields, JoinsArgumentsWithSpacesAndTrims) {
    // The arguments are joined with one space and the result is trimmed: the outer spaces go, the
    // joining space stays, and no arguments give an empty line.
    EXPECT_EQ(JoinLaunchLine({" alice$pw$host$9000$loc", "x$ "}), "alice$pw$host$9000$loc x$");
    EXPECT_EQ(JoinLaunchLine({}), "");
}

}  // namespace
}  // namespace kestra::launch
