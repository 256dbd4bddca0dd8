// `--help` and `--version` are answered only as the program's only argument; every launch line,
// the lobby's thirteen fields included, still goes to the client.

#include <gtest/gtest.h>

#include "app/InfoOptions.h"
#include "launch/LaunchFields.h"

namespace kestra::test {

TEST(InfoOptions, AnswersHelpAndVersionAlone) {
    const auto version = app::InfoRequested({QStringLiteral("--version")}, QStringLiteral("1.2"));
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, QStringLiteral("kestra 1.2\n"));
    for (const char* option : {"--help", "-h"}) {
        const auto help = app::InfoRequested({QString::fromLatin1(option)}, QStringLiteral("1.2"));
        ASSERT_TRUE(help) << option;
        EXPECT_TRUE(help->startsWith(QStringLiteral("Usage: kestra "))) << option;
        EXPECT_TRUE(help->endsWith(QLatin1Char('\n'))) << option;
    }
}

TEST(InfoOptions, LeavesEveryOtherCommandLineToTheClient) {
    const QString line = QStringLiteral("alice$s3cret$127.0.0.1$9000$hall$0$$0$$$1$Lobby$kst$");
    const QStringList cases[] = {
        {},
        {line},
        line.split(QLatin1Char(' ')),
        {QStringLiteral("--help"), QStringLiteral("--version")},
        {QStringLiteral("alice$--help$127.0.0.1$9000$hall$0$$0$$$1$Lobby$kst$")},
        {QStringLiteral("--help"), line},
        {QStringLiteral("--helpme")},
        {QStringLiteral("help")},
    };
    for (const QStringList& arguments : cases)
        EXPECT_FALSE(app::InfoRequested(arguments, QStringLiteral("1.2")))
            << arguments.join(QLatin1Char(' ')).toStdString();
    // The lobby's line still reads as its thirteen fields.
    const auto fields = launch::ParseLaunchLine(launch::JoinLaunchLine({line}));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->fieldsPresent, 13);
    EXPECT_EQ(fields->account, QStringLiteral("alice"));
}

}  // namespace kestra::test
