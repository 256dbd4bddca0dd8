#pragma once
// What nearly every part of the table works with: the platform, what the player sees, the
// table's state, the connection's queues and timers, and the lobby. Owned by Client; nothing
// here is global. Services that only some parts use (sound, chat, the connection, the exits)
// are passed to those parts by name.

#include "net/PumpTimer.h"
#include "net/Transport.h"
#include "platform/Platform.h"
#include "table/CommonControls.h"
#include "table/Lobby.h"
#include "table/TableState.h"
#include "ui/FitWindow.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::table {

struct Context {
    platform::Platform& platform;
    ui::Scene& scene;
    ui::SpriteTables& sprites;
    TableState& table;
    net::Transport& transport;
    // The 50 ms pump's timer and the 5 s keep-alive timer.
    net::PumpTimer& pump;
    platform::Timer& keepAlive;
    Lobby& lobby;
    CommonControls& common;
    // The table's size and scale, chosen at start-up.
    const ui::TableFit& fit;

    ui::Window& main() { return scene.main(); }
};

}  // namespace kestra::table
