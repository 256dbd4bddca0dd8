#include "table/Seats.h"

namespace kestra::table {

int SeatIndex(int mask) {
    int index = 0;
    // Only the low four bits name seats; the rest would make no sense as a position.
    for (int v = mask & 15; v > 1; v /= 2) ++index;
    return index;
}

int SeatToPosition(int seatMask, int mySeatMask) {
    return (SeatIndex(seatMask) + 4 - SeatIndex(mySeatMask)) % 4;
}

}  // namespace kestra::table
