#pragma once
// What the table knows about one player, human or bot, and shows in the player information.

#include <QString>

#include "Settlement.h"

namespace kestra::server {

struct Profile {
    QString account;      // ASCII, at most 16 bytes: identifies the player on the wire
    QString displayName;  // shown at the table
    QString face = QStringLiteral("m1");  // "m" or "w" and a number from 1 to 10
    int sex = 1;                          // 1 male, 0 female
    QString region = QStringLiteral("本地");
    QString title = QStringLiteral("新手");
    Coins coins = 0;
    int logins = 0;
    int drops = 0;
    int wins = 0;
    int losses = 0;
    bool bot = false;
};

}  // namespace kestra::server
