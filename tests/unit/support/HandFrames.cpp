/*
 * Builds the server frames of a hand by writing each value into its named field, looked up with
 * net::frames::ServerField by frame and field name. Repeated fields take the entry's index, so
 * entries land in slots 0, 1 and onward in list order. StakingFrame and StakeReport share the
 * command kStake and differ only in the phase field, 1 or 2.
 */
#include "support/HandFrames.h"

#include "net/FrameFields.h"
#include "support/ClientFixture.h"

namespace kestra::test {

namespace {

namespace fr = net::frames;

// consteval makes the lookup run at compile time, so every name passed here must resolve in a
// constant expression.
consteval const fr::Field& F(std::string_view frame, std::string_view field) {
    return fr::ServerField(frame, field);
}

// The cast truncates toward zero, so a bank of 1234.7 is written as 1234.
std::uint64_t U(double v) {
    return static_cast<std::uint64_t>(v);
}

}  // namespace

net::Packet HandStartFrame(int banker, int unit, double bank, int jackpot, int handIndex) {
    net::Packet f = ServerFrame(net::cmd::kHandStart);
    fr::Put(f, F("hand-start", "banker"), U(banker));
    fr::Put(f, F("hand-start", "unit"), U(unit));
    fr::Put(f, F("hand-start", "bank"), U(bank));
    fr::Put(f, F("hand-start", "pool"), U(jackpot));
    fr::Put(f, F("hand-start", "hand-index"), U(handIndex));
    return f;
}

net::Packet StakingFrame(std::initializer_list<Staker> stakers) {
    net::Packet f = ServerFrame(net::cmd::kStake);
    fr::Put(f, F("staking-opens", "phase"), 1);
    std::size_t i = 0;
    for (const Staker& s : stakers) {
        fr::Put(f, F("staking-opens", "staker"), U(s.seat), i);
        fr::Put(f, F("staking-opens", "max"), U(s.max), i);
        ++i;
    }
    return f;
}

net::Packet StakeReport(int seat, int kind, int amount) {
    net::Packet f = ServerFrame(net::cmd::kStake);
    fr::Put(f, F("stake-report", "seat"), U(seat));
    fr::Put(f, F("stake-report", "phase"), 2);
    fr::Put(f, F("stake-report", "kind"), U(kind));
    fr::Put(f, F("stake-report", "amount"), U(amount));
    return f;
}

net::Packet ResultFrame(int jackpot, std::initializer_list<ResultEntry> entries) {
    constexpr std::string_view kFrame = "hand-result";
    net::Packet f = ServerFrame(net::cmd::kHandResult);
    fr::Put(f, F(kFrame, "pool"), U(jackpot));
    std::size_t i = 0;
    for (const ResultEntry& e : entries) {
        fr::Put(f, F(kFrame, "seat"), U(e.seat), i);
        fr::Put(f, F(kFrame, "balance"), U(e.balance), i);
        fr::Put(f, F(kFrame, "first"), U(e.first), i);
        fr::Put(f, F(kFrame, "second"), U(e.second), i);
        fr::Put(f, F(kFrame, "won"), U(e.won), i);
        fr::Put(f, F(kFrame, "stake"), U(e.stake), i);
        // A staked entry is written as 2, not 1, and an unstaked one as 0.
        fr::Put(f, F(kFrame, "staked"), e.staked ? 2 : 0, i);
        ++i;
    }
    return f;
}

}  // namespace kestra::test
