#pragma once
// A hand begins (1), staking opens and stakes are reported (2), the banker gives up the bank (4).

#include "services/Sound.h"
#include "table/Context.h"

namespace kestra::protocol {

void OnHandStart(table::Context& ctx, services::Sound& sound, const net::Packet& frame);
void OnStaking(table::Context& ctx, services::Sound& sound, const net::Packet& frame);
void OnBankGivenUp(table::Context& ctx, const net::Packet& frame);

}  // namespace kestra::protocol
