#include "support/HandFrames.h"

#include "support/ClientFixture.h"

namespace kestra::test {

net::Packet HandStartFrame(int banker, int unit, double bank, int jackpot, int handIndex) {
    net::Packet f = ServerFrame(net::cmd::kHandStart);
    f[6] = static_cast<std::uint8_t>(banker);
    f.PutBigEndian(8, 4, static_cast<std::uint64_t>(unit));
    f.PutLittleEndian(16, 8, static_cast<std::uint64_t>(bank));
    f.PutBigEndian(24, 4, static_cast<std::uint64_t>(jackpot));
    f[28] = static_cast<std::uint8_t>(handIndex);
    return f;
}

net::Packet StakingFrame(std::initializer_list<Staker> stakers) {
    net::Packet f = ServerFrame(net::cmd::kStake);
    f[8] = 1;
    int i = 0;
    for (const Staker& s : stakers) {
        f[16 + 5 * i] = static_cast<std::uint8_t>(s.seat);
        f.PutBigEndian(17 + 5 * i, 4, static_cast<std::uint64_t>(s.max));
        ++i;
    }
    return f;
}

net::Packet StakeReport(int seat, int kind, int amount) {
    net::Packet f = ServerFrame(net::cmd::kStake);
    f[6] = static_cast<std::uint8_t>(seat);
    f[8] = 2;
    f[9] = static_cast<std::uint8_t>(kind);
    f.PutBigEndian(12, 4, static_cast<std::uint64_t>(amount));
    return f;
}

net::Packet ResultFrame(int jackpot, std::initializer_list<ResultEntry> entries) {
    net::Packet f = ServerFrame(net::cmd::kHandResult);
    f.PutBigEndian(8, 4, static_cast<std::uint64_t>(jackpot));
    int i = 0;
    for (const ResultEntry& e : entries) {
        const std::size_t at = 16 + 20 * static_cast<std::size_t>(i++);
        f[at] = static_cast<std::uint8_t>(e.seat);
        f.PutLittleEndian(at + 1, 8, static_cast<std::uint64_t>(e.balance));
        f[at + 9] = static_cast<std::uint8_t>(e.first);
        f[at + 10] = static_cast<std::uint8_t>(e.second);
        f[at + 11] = static_cast<std::uint8_t>(e.won);
        f.PutBigEndian(at + 12, 4, static_cast<std::uint64_t>(e.stake));
        f[at + 16] = e.staked ? 2 : 0;
    }
    return f;
}

}  // namespace kestra::test
