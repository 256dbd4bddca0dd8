// Parsing the scripted mode's steps.

#include <gtest/gtest.h>

#include "Script.h"

namespace kestra::lobby {
namespace {

// Builds the step a parse should give; the message pairs a number with an optional wParam, and
// steps that take no seconds keep 0, so comparing with a parsed step checks every field.
Step Make(StepKind kind, std::uint32_t message = 0, std::optional<std::uint32_t> wParam = {},
          double seconds = 0) {
    Step step;
    step.kind = kind;
    step.message = {message, wParam};
    step.seconds = seconds;
    return step;
}

// One accepted script: the test's name, the text and the exact steps ParseScript must return, in
// order.
struct GoodScript {
    const char* name;
    const char* script;
    std::vector<Step> steps;
};

class GoodScripts : public ::testing::TestWithParam<GoodScript> {};

// ASSERT stops on a failed parse and prints the parser's error, so the steps are only compared
// after a parse that succeeded.
TEST_P(GoodScripts, ParseIntoTheirSteps) {
    const ParsedScript parsed = ParseScript(QString::fromUtf8(GetParam().script));
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.steps, GetParam().steps);
}

// The cases pin these rules: a wait or expect-exit without seconds takes kDefaultTimeoutSeconds, a
// wParam follows the message after a slash, tabs, extra spaces and empty steps between semicolons
// are skipped, and 4294967295 is accepted for both the message and its wParam.
INSTANTIATE_TEST_SUITE_P(
    Steps, GoodScripts,
    ::testing::Values(
        GoodScript{"TheUsualRound",
                   "start; wait 771 20; send 1125; wait 1024 10; print; send 1024; quit",
                   {Make(StepKind::Start), Make(StepKind::Wait, 771, {}, 20),
                    Make(StepKind::Send, 1125), Make(StepKind::Wait, 1024, {}, 10),
                    Make(StepKind::Print), Make(StepKind::Send, 1024), Make(StepKind::Quit)}},
        GoodScript{"DefaultTimeouts",
                   "wait 22; expect-exit",
                   {Make(StepKind::Wait, 22, {}, kDefaultTimeoutSeconds),
                    Make(StepKind::ExpectExit, 0, {}, kDefaultTimeoutSeconds)}},
        GoodScript{"WParamAndFractions",
                   "wait 274/61472 0.5; sleep 1.25; expect-exit 0",
                   {Make(StepKind::Wait, 274, 61472, 0.5), Make(StepKind::Sleep, 0, {}, 1.25),
                    Make(StepKind::ExpectExit, 0, {}, 0)}},
        GoodScript{"SpacesAndEmptySteps",
                   "  start ;;\tsend   22 ;  ",
                   {Make(StepKind::Start), Make(StepKind::Send, 22)}},
        GoodScript{"LargestNumber",
                   "send 4294967295/4294967295",
                   {Make(StepKind::Send, 4294967295u, 4294967295u)}}),
    [](const auto& test) { return std::string(test.param.name); });

// One refused script; error only needs to appear somewhere in the parser's message.
struct BadScript {
    const char* name;
    const char* script;
    const char* error;  // a part of the error text
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// A refused script must give no steps at all, not even the good ones before the bad step, along
// with an error that contains the expected text.
TEST_P(BadScripts, AreRefusedNamingTheStep) {
    const ParsedScript parsed = ParseScript(QString::fromUtf8(GetParam().script));
    EXPECT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.steps.empty());
    EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(GetParam().error)))
        << parsed.error.toStdString();
}

// Steps are counted from 1 in errors, so "start; launch" fails at step 2; step words match only in
// lower case, 4294967296 is one past the largest message, and a second slash or a non-numeric
// wParam is refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScripts,
    ::testing::Values(
        BadScript{"Empty", " ; ;", "no steps"},
        BadScript{"UnknownWord", "start; launch", "step 2 (launch): unknown step \"launch\""},
        BadScript{"WaitWithoutMessage", "wait", "wrong number of arguments for \"wait\""},
        BadScript{"WaitTooManyArguments", "wait 771 20 5", "wrong number of arguments"},
        BadScript{"MessageNotANumber", "send hello", "\"hello\" is not a message number"},
        BadScript{"NegativeMessage", "send -1", "\"-1\" is not a message number"},
        BadScript{"MessageTooLarge", "send 4294967296", "not a message number"},
        BadScript{"BadWParam", "wait 274/min", "\"274/min\" is not a message number"},
        BadScript{"TwoWParams", "wait 274/1/2", "not a message number"},
        BadScript{"SleepWithoutTime", "sleep", "wrong number of arguments for \"sleep\""},
        BadScript{"NegativeTimeout", "wait 771 -1", "\"-1\" is not a number of seconds"},
        BadScript{"TimeoutNotANumber", "expect-exit soon", "\"soon\" is not a number"},
        BadScript{"TimeoutTooLong", "sleep 1e9", "not a number of seconds"},
        BadScript{"QuitWithArgument", "quit now", "wrong number of arguments for \"quit\""},
        BadScript{"StartWithArgument", "start 2", "wrong number of arguments"},
        BadScript{"WordsAreLowerCase", "START", "unknown step"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kestra::lobby
