#pragma once
// Everything the client needs from the outside world, handed to it as one bundle.

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/LobbyLink.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/SoundDevice.h"
#include "platform/SpriteStore.h"
#include "platform/TcpSocket.h"

namespace kestra::platform {

struct Platform {
    EventLoop& loop;
    Clock& clock;
    Screen& screen;
    Random& random;
    TcpSocket& socket;
    Dialogs& dialogs;
    Files& files;
    InstanceLock& instanceLock;
    SpriteStore& sprites;
    App& app;
    LobbyLink& lobby;
    SoundDevice& sound;
    Shell& shell;
    WebPanel& web;
};

}  // namespace kestra::platform
