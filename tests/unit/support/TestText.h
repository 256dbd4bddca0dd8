#pragma once
// Text helpers the tests share: Chinese literals as QString, and the text a chat frame carries.

#include <QString>

#include "net/Packet.h"

namespace kestra::test {

// The tests write Chinese texts as UTF-8 literals.
inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The GBK text of a chat frame the client wrote (bytes 16 to 215, up to the first zero).
QString ChatLineOf(const net::Packet& frame);

}  // namespace kestra::test
