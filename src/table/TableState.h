#pragma once
// The client's model of the table and of this run at the table, kept in one place.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "codec/PlayerInfo.h"
#include "platform/IniFile.h"

namespace kestra::table {

inline constexpr int kPositions = 4;
inline constexpr int kButtons = 9;

// What the server told about the player at one position.
using PlayerInfo = codec::PlayerInfo;

struct SeatRecord {
    QByteArray name;  // the seated player's account as raw bytes; empty when the position is free
    std::uint8_t seat = 0;  // that player's seat mask
};

struct MyTiles {
    std::array<std::int16_t, 2> codes{};
    std::array<std::int16_t, 2> wallIndex{};
    bool dealt = false;
};

// The round history as this table saved it. Loads read its file while every write reached it;
// once one failed, this copy stands in for the file until the table is left. It is kept as the
// file's bytes: the parsed text takes several times their memory, and it grows with each game.
struct RoundHistoryCopy {
    QByteArray bytes;
    bool inFile = true;
};

inline constexpr int kSettingsToggles = 4;

struct SoundSettingsState {
    // Loaded at its first showing; stays loaded while hidden, until the hot key unloads it.
    bool loaded = false;
    // Which toggles were clicked an odd number of times since the window was loaded or last
    // cancelled: Cancel clicks each of them once more.
    std::array<bool, kSettingsToggles> toggledSinceLoad{};
    // Pic1 shows pic4's blue background rather than pic3's green one.
    bool altBackground = false;
};

struct TableState {
    // Seats, by screen position; position 0 is the local player, whose seat is MySeat.
    std::array<SeatRecord, kPositions> seats{};
    std::array<PlayerInfo, kPositions> players{};
    std::array<QString, kPositions> seatVoice{};
    std::uint8_t MySeat() const { return seats[0].seat; }
    void SetMySeat(std::uint8_t mask) { seats[0].seat = mask; }

    // The hand and the table.
    int bankerSeat = 0;
    int stakeUnit = 0;
    double jackpotCount = 0;
    double jackpotCoins = 0;
    double bankAmount = 0;
    double maxStake = 0;
    int handNumber = 0;
    int playerCount = 0;
    int infoArrivals = 0;
    bool tablePrepared = false;
    bool watching = false;
    bool hiddenByHotKey = false;
    int countdown = 0;
    int bankerStreak = 0;
    bool bankDecisionPending = false;
    int coinSprites = 0;
    // The size of the coin flight that first took the pile above 100 coins; 0 until then.
    int overflowBatch = 0;
    MyTiles myTiles;

    // The connection and the login.
    bool inGame = false;
    bool loginAccepted = false;
    bool loginSent = false;
    bool reconnected = false;

    // How this run plays.
    bool autoMode = false;  // launched in automatic mode
    bool autoPlay = false;
    bool hotKeyPressed = false;
    int turnLength = 15;
    int autoPlayThreshold = 0;
    int expiryCount = 0;
    bool stakingOpen = false;
    bool stakeUnsent = false;  // the local stake may still be sent
    double chosenStake = 0;    // the amount picked on the keypad, in stake units
    bool chatAllowed = true;
    int chatBlinkCount = 0;
    QString adAddress;
    // The web panel's page failed to load: the panel stays hidden for the rest of the run.
    bool adFailed = false;
    // The operator's web site (KESTRA_OPERATOR_SITE), home of the help page; empty: no help.
    QString operatorSite;
    // Reconnection after a drop: attempts made, and the seconds left before the first one.
    // Kept here so that a display reset can clear them.
    int reconnectAttempts = 0;
    int reconnectCountdown = 0;
    std::array<bool, kButtons> buttonLocked{};
    // Games settled at this sitting; with startPending (set at start-up and by a reset, cleared
    // by pressing start) it decides whether the start/continue button reads start or continue.
    int gameNumber = 0;
    bool startPending = true;
    // Each position's score over the games of this sitting.
    std::array<double, kPositions> runningScore{};
    RoundHistoryCopy history;
    // The table window's Alt then C shortcut: Alt sets the first mark, C the second.
    bool altKeyMark = false;
    bool cKeyMark = false;
    // The sound settings window (VosSet) and the table background it switches.
    SoundSettingsState soundSettings;
};

}  // namespace kestra::table
