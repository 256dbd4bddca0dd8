#pragma once
// The server's frames of a hand, built as the server sends them, for tests that play hands.

#include <initializer_list>

#include "net/Packet.h"

namespace kestra::test {

// Seat masks of the hands these frames build; the player sits at seat 0.
constexpr int kMe = 1, kLeft = 2, kOpposite = 4, kRight = 8;

// The start of a hand: banker seat mask, stake unit, bank, jackpot and the hand's index.
net::Packet HandStartFrame(int banker, int unit, double bank, int jackpot, int handIndex);

struct Staker {
    int seat;
    int max;
};
// Staking opens for these seats with their largest stakes.
net::Packet StakingFrame(std::initializer_list<Staker> stakers);
// A seat's stake as the server reports it (kind 1: the whole bank; 2: an amount).
net::Packet StakeReport(int seat, int kind, int amount = 0);

struct ResultEntry {
    int seat;
    double balance;
    int first, second;
    int won;  // 1 won, 2 lost
    int stake;
    bool staked;
};
net::Packet ResultFrame(int jackpot, std::initializer_list<ResultEntry> entries);

}  // namespace kestra::test
