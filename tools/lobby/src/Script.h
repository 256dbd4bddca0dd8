#pragma once
// The scripted mode's steps, parsed from one text: steps separated by ";", each a word and
// its arguments separated by spaces.
//
//   start                    start the client
//   wait <msg> [timeout-s]   wait until the client posts <msg> (default timeout 30 s)
//   send <msg>               post <msg> to the client's window
//   sleep <s>                let the given seconds pass
//   expect-exit [timeout-s]  wait until the client process has ended (default 30 s)
//   print                    print the messages received so far
//   quit                     end the lobby
//
// <msg> is a message number, optionally with its wParam after a "/" (274/61472).

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/LobbyLink.h"

namespace kestra::lobby {

struct MessagePattern {
    std::uint32_t message = 0;
    std::optional<std::uint32_t> wParam;

    bool Matches(const platform::LobbyMessage& m) const {
        return m.message == message && (!wParam || m.wParam == *wParam);
    }
};

enum class StepKind { Start, Wait, Send, Sleep, ExpectExit, Print, Quit };

struct Step {
    StepKind kind = StepKind::Quit;
    MessagePattern message;  // wait, send
    double seconds = 0;      // wait, sleep, expect-exit
    QString text;            // the step as written, for messages

    friend bool operator==(const Step& a, const Step& b) {
        return a.kind == b.kind && a.message.message == b.message.message &&
               a.message.wParam == b.message.wParam && a.seconds == b.seconds;
    }
};

inline constexpr double kDefaultTimeoutSeconds = 30;
inline constexpr double kMaxSeconds = 24 * 60 * 60;

struct ParsedScript {
    std::vector<Step> steps;
    QString error;  // empty when the script is good

    bool ok() const { return error.isEmpty(); }
};

ParsedScript ParseScript(const QString& script);

}  // namespace kestra::lobby
