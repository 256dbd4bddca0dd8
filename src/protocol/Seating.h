#pragma once
// Filling the table: player information (20) and ready marks (23).

#include "codec/Incoming.h"
#include "table/Context.h"

namespace kestra::protocol {

inline constexpr const char* kDuplicateSeatText = "出现相同的seatid";
inline constexpr const char* kGameStartsLine = "游戏将在15秒内开始";
inline constexpr const char* kCoinsSuffix = "金币";

void OnPlayerInfo(table::Context& ctx, const codec::PlayerArrival& arrival);
void OnReady(table::Context& ctx, const codec::ReadyMark& mark);

// Empties a vacated position: ready mark, portrait, captions and both records.
void ClearPosition(table::Context& ctx, int position);

// Gives every seated player one of four voices of their sex, each voice used once.
void AssignVoices(table::Context& ctx);

}  // namespace kestra::protocol
