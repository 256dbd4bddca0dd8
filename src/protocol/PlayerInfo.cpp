/*
 * Maps a face code to a portrait number; a tail that is not one or two digits, or that is 0, falls
 * back to the first face of the judged sex.
 */
#include "protocol/PlayerInfo.h"

namespace kestra::protocol {

namespace {

constexpr int kFacesPerSex = 10;

}  // namespace

int FaceNumber(const QString& face, std::uint8_t sex) {
    const bool female = face.startsWith('w') || (!face.startsWith('m') && sex == 0);
    const int firstOfSex = female ? kFacesPerSex : 0;
    bool digits = face.size() == 2 || face.size() == 3;
    for (qsizetype i = 1; i < face.size() && digits; ++i) digits = face[i] >= '0' && face[i] <= '9';
    if (!digits) return firstOfSex;
    int k = face.mid(1).toInt() - 1;
    if (k < 0) return firstOfSex;
    // Numbers past ten wrap, so "m12" gives face 0.
    if (k >= kFacesPerSex) k = 0;
    return (face.startsWith('w') ? kFacesPerSex : 0) + k;
}

}  // namespace kestra::protocol
