#pragma once

#include "net/Packet.h"
#include "table/TableState.h"

namespace kestra::protocol {

// Fills a player's record from a player-information frame (every number starts from 0).
void ParsePlayerInfo(table::PlayerInfo& info, const net::Packet& frame);

// The portrait number (0-19) of a face code: "m" and a number 1-10 are faces 0-9, "w" and a
// number are 10-19. A code that names no portrait (wrong length, not digits, "m0") gets face
// 1 of that sex, judged by the letter, or else by the sex byte.
int FaceNumber(const QString& face, std::uint8_t sex);

// The account a frame names, as raw bytes up to the first zero: accounts compare byte for
// byte.
QByteArray AccountBytes(const net::Packet& frame, std::size_t offset);

}  // namespace kestra::protocol
