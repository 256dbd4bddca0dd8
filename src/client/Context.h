#pragma once
// The references one running table hands to its subsystems. Owned by Client; nothing here is
// global.

#include "client/PumpTimer.h"
#include "client/Seams.h"
#include "launch/LaunchFields.h"
#include "launch/Lobby.h"
#include "net/Packet.h"
#include "net/Transport.h"
#include "platform/Platform.h"
#include "protocol/CommonControls.h"
#include "protocol/TableState.h"
#include "ui/FitWindow.h"
#include "ui/HoverFlags.h"
#include "ui/Scene.h"
#include "ui/SpriteTables.h"

namespace kestra::client {

// Where the client connects and what it logs in with.
struct Connection {
    launch::LaunchFields fields;  // without the credential, which lives only in the login
    net::Packet login;            // the login frame, kept for reconnections
    bool loginIsReconnect = false;
    // A first connection gives up after this long; a reconnection has its own attempts.
    bool waitBounded = false;
    std::int64_t waitDeadlineMs = 0;
    // The operator's web site (KESTRA_OPERATOR_SITE), home of the help page; empty: no help.
    QString operatorSite;
};

struct Context {
    platform::Platform& platform;
    ui::Scene& scene;
    ui::SpriteTables& sprites;
    protocol::TableState& table;
    net::Transport& transport;
    launch::Lobby& lobby;
    PumpTimer& pump;
    platform::Timer& keepAlive;
    Connection& connection;
    Seams& seams;
    ui::HoverFlags& hover;
    protocol::CommonControls& common;
    // The table's size and scale, chosen at start-up.
    const ui::TableFit& fit;

    ui::Window& main() { return scene.main(); }
};

}  // namespace kestra::client
