#pragma once
// A hand begins (1), staking opens and stakes are reported (2), the banker gives up the bank (4).

#include "client/Context.h"

namespace kestra::protocol {

void OnHandStart(client::Context& ctx, const net::Packet& frame);
void OnStaking(client::Context& ctx, const net::Packet& frame);
void OnBankGivenUp(client::Context& ctx, const net::Packet& frame);

}  // namespace kestra::protocol
