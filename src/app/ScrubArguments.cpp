#include "app/ScrubArguments.h"

namespace kestra::app {

namespace {

constexpr int kCredentialField = 2;
constexpr int kProxyPasswordField = 10;

bool Secret(int field) {
    return field == kCredentialField || field == kProxyPasswordField;
}

}  // namespace

void ScrubLaunchSecrets(int argc, char** argv) {
    // Fields are counted across the arguments as the launch line joins them; a '$' ends one.
    int field = 1;
    for (int i = 1; i < argc; ++i) {
        for (char* c = argv[i]; *c != '\0'; ++c) {
            if (*c == '$') {
                ++field;
                continue;
            }
            if (Secret(field)) *c = '*';
        }
        // The space that joins two arguments belongs to the field that goes on.
    }
}

}  // namespace kestra::app
