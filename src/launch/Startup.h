#pragma once
// The table window's load: from the lobby's launch line to a connection under way.

#include <QString>

#include "connection/Connection.h"
#include "connection/Link.h"
#include "services/Sound.h"
#include "table/Context.h"
#include "ui/FitWindow.h"
#include "ui/HoverFlags.h"

namespace kestra::launch {

inline constexpr const char* kAlreadyRunningText = "Kestra已经运行！";
inline constexpr const char* kWarningTitle = "警告";
inline constexpr const char* kNeedsLobbyText = "本游戏需从游戏大厅中启动！";
inline constexpr const char* kStartFailedText = "游戏启动失败！";
inline constexpr const char* kConnectingLine = "正在连接服务器...";
inline constexpr const char* kDefaultLobbyTitle = "Morrow山庄";
inline constexpr const char* kDefaultCaption = "kst";

// What start-up sets up besides the table itself.
struct StartupParts {
    ui::TableFit& fit;
    ui::HoverFlags& hover;
    services::Sound& sound;
    connection::Connection& connection;
    connection::Link& link;
};

// Runs the start-up sequence. Ends the program (App::End) on every failure, after telling
// the player; on success the window is shown and the connection is starting.
void Startup(table::Context& ctx, const StartupParts& parts, const QString& commandLine);

}  // namespace kestra::launch
