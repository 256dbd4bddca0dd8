/*
 * Holds one player's profile as codec::DecodePlayerInfo fills it: texts as QString, counts and
 * amounts as doubles starting at 0, and small codes as bytes.
 */
#pragma once
// A player's record as the player-information frame (20) carries it.

#include <QString>
#include <cstdint>

namespace kestra::codec {

struct PlayerInfo {
    QString name;
    QString face;
    std::uint8_t sex = 0;
    QString region;
    double points = 0;
    double credit = 0;
    double coins = 0;
    double stat104 = 0;
    QString levelName;
    double stat128 = 0, stat136 = 0, stat144 = 0;
    double loginCount = 0, dropCount = 0, winCount = 0, lossCount = 0;
    QString account;
    QString title;
    QString voiceSet;
    QString voiceNumber;
    std::uint8_t voiceKind = 0;
    double stat226 = 0;
};

}  // namespace kestra::codec
