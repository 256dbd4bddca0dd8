#pragma once
// The pump slots of the table's own jobs (the transport's are 0, send, and 1, receive). A job
// is switched on and off by starting or stopping its slot.

#include "table/PumpJobs.h"

namespace kestra::table {

enum JobSlot : int {
    kLoginSlot = 2,
    kChatBlinkSlot = 3,
    kConnectionCheckSlot = 5,
    kTurnCountdownSlot = 6,
    kContinueCountdownSlot = 7,
};

// Ticks between two runs of each job.
inline constexpr int kLoginPeriod = 4;
inline constexpr int kBlinkPeriod = 8;
inline constexpr int kCheckPeriod = 2;
inline constexpr int kSecondPeriod = 20;

}  // namespace kestra::table
