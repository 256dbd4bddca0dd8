#pragma once
// A hand begins (1), staking opens and stakes are reported (2), the banker gives up the bank (4).

#include "codec/Incoming.h"
#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::protocol {

void OnHandStart(table::Context& ctx, services::Sound& sound, const codec::HandStart& hand);
void OnStaking(table::Context& ctx, services::Sound& sound, const codec::Staking& staking);
void OnBankGivenUp(table::Context& ctx, const codec::BankDecisionReport& decision);

}  // namespace kestra::protocol
