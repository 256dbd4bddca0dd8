/*
 * Checks ParseOptions, which turns an argument list into an Options value, or into nothing plus an
 * error message. Most options take the next argument as their value, while --control-stdin and
 * --progress stand alone. Values are range-checked, unknown options and stray words are refused,
 * and --help fills the error string with text naming the options.
 */
#include <gtest/gtest.h>

#include "Options.h"

namespace kestra::server {
namespace {

TEST(Options, ReadsEveryKindOfOption) {
    QString error;
    const auto options = ParseOptions(
        {"--port", "20123", "--accounts", "a.txt", "--deal-key", "99", "--hands-per-game", "2",
         "--stake-wait", "5", "--ready-wait", "6", "--continue-wait", "0", "--ad-address",
         "http://ad", "--control-stdin", "--log", "frames.log"},
        &error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->port, 20123);
    EXPECT_EQ(options->accountsPath, "a.txt");
    EXPECT_TRUE(options->dealKeyGiven);
    // Giving --deal-key sets dealKeyGiven as well as the key itself.
    EXPECT_EQ(options->table.dealKey, 99u);
    EXPECT_EQ(options->table.handsPerGame, 2);
    EXPECT_EQ(options->table.stakeWaitMs, 5);
    EXPECT_EQ(options->table.readyWaitMs, 6);
    EXPECT_EQ(options->table.continueWaitMs, 0);
    EXPECT_EQ(options->adAddress, "http://ad");
    EXPECT_TRUE(options->controlStdin);
    EXPECT_EQ(options->logPath, "frames.log");
    // A banker must afford a whole pool unless the minimum is given.
    EXPECT_EQ(options->table.minimumCoins, options->table.poolUnits * options->table.stakeUnit);
}

TEST(Options, GamesDefaultToPlayingOn) {
    QString error;
    const auto endless = ParseOptions({"--port", "20123"}, &error);
    ASSERT_TRUE(endless) << error.toStdString();
    // 0 games means play on without end; a negative count is refused with a message.
    EXPECT_EQ(endless->games, 0);
    const auto three = ParseOptions({"--port", "20123", "--games", "3"}, &error);
    ASSERT_TRUE(three) << error.toStdString();
    EXPECT_EQ(three->games, 3);
    EXPECT_FALSE(ParseOptions({"--port", "20123", "--games", "-1"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Options, BotChatIsOffUnlessAChanceIsGiven) {
    QString error;
    const auto quiet = ParseOptions({"--port", "20123"}, &error);
    ASSERT_TRUE(quiet) << error.toStdString();
    // Bot chat is a percentage chance: 0 unless given, 25 as given here, and values outside 0 to
    // 100 are refused.
    EXPECT_EQ(quiet->table.botChatPercent, 0);
    const auto chatty = ParseOptions({"--port", "20123", "--bot-chat", "25"}, &error);
    ASSERT_TRUE(chatty) << error.toStdString();
    EXPECT_EQ(chatty->table.botChatPercent, 25);
    ParseOptions({"--help"}, &error);
    EXPECT_TRUE(error.contains("--bot-chat")) << "the help names the option";
}

TEST(Options, ProgressLinesAreOffUnlessAsked) {
    QString error;
    const auto quiet = ParseOptions({"--port", "20123"}, &error);
    ASSERT_TRUE(quiet) << error.toStdString();
    EXPECT_FALSE(quiet->progress);
    const auto told = ParseOptions({"--port", "20123", "--progress"}, &error);
    ASSERT_TRUE(told) << error.toStdString();
    EXPECT_TRUE(told->progress);
    // --progress takes no value, and the =value form is not accepted.
    EXPECT_FALSE(ParseOptions({"--port", "20123", "--progress=yes"}, &error));
    ParseOptions({"--help"}, &error);
    EXPECT_TRUE(error.contains("--progress")) << "the help names the option";
}

TEST(Options, RefusesBadValues) {
    const QStringList bad[] = {
        {},                   // no port
        {"--port", "40000"},  // beyond what the client accepts
        {"--port", "0"},
        {"--port", "abc"},
        {"--port", "2000", "--stake-unit", "40000"},
        {"--port", "2000", "--hands-per-game", "0"},
        {"--port", "2000", "--unknown"},
        {"--port", "2000", "stray"},
        {"--port", "2000", "--ad-address", QString(120, 'a')},
        {"--port", "2000", "--bot-chat", "101"},
        {"--port", "2000", "--bot-chat", "-5"},
    };
    // Every case must fail and leave a non-empty message saying why.
    for (const QStringList& args : bad) {
        QString error;
        EXPECT_FALSE(ParseOptions(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
}  // namespace kestra::server
