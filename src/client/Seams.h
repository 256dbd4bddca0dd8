#pragma once
// Actions whose owners arrive with later subsystems (proxy, reconnection, sound, keypad).
// Each starts as "do nothing" and is filled in by the subsystem that owns it.

#include <QByteArray>
#include <functional>

namespace kestra::client {

struct Seams {
    std::function<void()> proxyConnect = [] {};
    std::function<void(const QByteArray&)> proxyReply = [](const QByteArray&) {};
    std::function<void()> startReconnection = [] {};
    std::function<void()> playPrompt = [] {};
    std::function<void()> hotKeyAction = [] {};
    std::function<void()> setUpSound = [] {};
    std::function<void()> stopSound = [] {};
    // The coin sound and the confirmation click, each when its switch is on.
    std::function<void()> playCoinSound = [] {};
    std::function<void()> playConfirmClick = [] {};
    // The end of a game silences the sound that is playing, when system sounds are on.
    std::function<void()> stopSystemSound = [] {};
    // Saves the score board as the history of game n.
    std::function<void(int game)> saveRoundHistory = [](int) {};
    std::function<void()> layOutTable = [] {};
    std::function<void()> clearChatHistory = [] {};
    std::function<void()> clearReconnectCounters = [] {};
    std::function<void()> placeClockAtCentre = [] {};
    // The side windows that follow the mouse: round details, a player's card, and hiding them.
    std::function<void()> showRoundDetails = [] {};
    std::function<void(int position)> showPlayerCard = [](int) {};
    std::function<void()> hideHoverWindows = [] {};
};

}  // namespace kestra::client
