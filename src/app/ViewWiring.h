#pragma once
// What the windows on screen report, handed to the client: every mouse and key event of the
// views reaches the Client entry point of the same name, under platform::Guard (a handler that
// ends the program stops there).

#include "client/Client.h"
#include "ui/qt/WindowView.h"

namespace kestra::app {

void ConnectViews(ui::qt::ViewEvents& events, client::Client& client);

}  // namespace kestra::app
