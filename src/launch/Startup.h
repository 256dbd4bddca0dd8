#pragma once
// The table window's load: from the lobby's launch line to a connection under way.

#include <QString>

#include "client/Context.h"
#include "ui/FitWindow.h"

namespace kestra::launch {

inline constexpr const char* kAlreadyRunningText = "Kestra已经运行！";
inline constexpr const char* kWarningTitle = "警告";
inline constexpr const char* kNeedsLobbyText = "本游戏需从游戏大厅中启动！";
inline constexpr const char* kStartFailedText = "游戏启动失败！";
inline constexpr const char* kConnectingLine = "正在连接服务器...";
inline constexpr const char* kDefaultLobbyTitle = "Morrow山庄";
inline constexpr const char* kDefaultCaption = "kst";

// Runs the start-up sequence. Ends the program (App::End) on every failure, after telling
// the player; on success the window is shown and the connection is starting.
void Startup(client::Context& ctx, ui::TableFit& fit, const QString& commandLine);

// Starts the connection the launch line asked for: direct (the pump writes the login once the
// socket is up), through the proxy, or none for an unknown proxy type.
void StartConnection(client::Context& ctx);

}  // namespace kestra::launch
