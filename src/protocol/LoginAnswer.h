#pragma once
// The server's answers to the login (18) and to a reconnect login (29).

#include "codec/Incoming.h"
#include "table/Context.h"

namespace kestra::protocol {

inline constexpr const char* kLoginOkLine = "连接服务器成功！";
// The welcome line names the operator's site when one is set, else this placeholder.
inline constexpr const char* kWelcome = "欢迎光临Morrow山庄 ";
inline constexpr const char* kPlaceholderSite = "www.morrow.example";
inline constexpr const char* kStartFailedLine = "启动游戏失败，请重新在大厅就座后进入游戏！";
inline constexpr const char* kVerifyFailedLine = "验证错误，请重新在大厅就座后进入游戏！";
inline constexpr const char* kReconnectingLine = "正在重连服务器，请等待...！";
inline constexpr const char* kReconnectFailedText = "重连服务器失败，退出后请重新入座！";

void OnLoginAnswer(table::Context& ctx, const codec::LoginAnswer& answer);
void OnReconnectAnswer(table::Context& ctx, const codec::ReconnectAnswer& answer);

}  // namespace kestra::protocol
