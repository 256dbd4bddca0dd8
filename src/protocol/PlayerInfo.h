#pragma once

#include <QString>
#include <cstdint>

namespace kestra::protocol {

// The portrait number (0-19) of a face code: "m" and a number 1-10 are faces 0-9, "w" and a
// number are 10-19. A code that names no portrait (wrong length, not digits, "m0") gets face
// 1 of that sex, judged by the letter, or else by the sex byte.
int FaceNumber(const QString& face, std::uint8_t sex);

}  // namespace kestra::protocol
