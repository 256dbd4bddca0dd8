#pragma once
// Seats as the server sends them (one-bit masks) and positions as the table shows them
// (0 the local player at the bottom, then left, opposite, right).

#include <cstdint>

namespace kestra::table {

// How many times the mask halves while above 1: 1, 2, 4, 8 give 0 to 3; 1 or less gives 0;
// several seats give the highest one.
int SeatIndex(int mask);

// The screen position of a seat mask, seen from the local player's seat.
int SeatToPosition(int seatMask, int mySeatMask);

}  // namespace kestra::table
