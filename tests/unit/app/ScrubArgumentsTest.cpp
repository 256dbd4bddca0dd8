// The launch line's secrets leave the argument memory; everything else reads as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScrubArguments.h"

namespace kestra::test {

namespace {

// Each argv entry points into its own string's buffer, so whatever ScrubLaunchSecrets writes
// through argv shows up in the strings that are returned. The pointers stay valid because args is
// not resized after they are taken.
std::vector<std::string> Scrubbed(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    app::ScrubLaunchSecrets(static_cast<int>(argv.size()), argv.data());
    return args;
}

}  // namespace

// Each secret byte becomes one asterisk, so lengths never change. Fields are counted by dollars
// across the arguments: in "split by spaces" the credential s3 + cret becomes ** + ****. The
// program name is skipped, an unended field is left alone, and so is an empty credential.
TEST(ScrubLaunchSecrets, OverwritesTheCredentialAndTheProxyPassword) {
    struct Case {
        const char* what;
        std::vector<std::string> args, shown;
    };
    const Case cases[] = {
        {"one argument",
         {"kestra", "alice$s3cret$127.0.0.1$9000$hall$1$proxy$1080$bob$pw$1$Lobby$kst$"},
         {"kestra", "alice$******$127.0.0.1$9000$hall$1$proxy$1080$bob$**$1$Lobby$kst$"}},
        {"split by spaces",
         {"kestra", "alice$s3", "cret$host$1$hall$0$$0$$p", "w$1$Lobby$kst$"},
         {"kestra", "alice$**", "****$host$1$hall$0$$0$$*", "*$1$Lobby$kst$"}},
        {"a watching line",
         {"kestra", "alice$pass$host$1$hall$7"},
         {"kestra", "alice$****$host$1$hall$7"}},
        {"no line", {"kestra"}, {"kestra"}},
        {"no field ended", {"kestra", "alice"}, {"kestra", "alice"}},
        {"an empty credential", {"kestra", "alice$$host$"}, {"kestra", "alice$$host$"}},
        {"the program name keeps its dollars",
         {"/opt/$2$/kestra", "a$b$"},
         {"/opt/$2$/kestra", "a$*$"}},
    };
    // Whole vectors are compared, so a byte changed outside the secrets fails the case too.
    for (const Case& c : cases) EXPECT_EQ(Scrubbed(c.args), c.shown) << c.what;
}

}  // namespace kestra::test
