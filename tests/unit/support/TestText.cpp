/*
 * Gathers the raw text bytes of a chat frame and decodes them from GBK into a QString.
 */
#include "support/TestText.h"

#include <QByteArray>

#include "text/Gbk.h"

namespace kestra::test {

QString ChatLineOf(const net::Packet& frame) {
    QByteArray bytes;
    for (std::size_t i = 16; i < 216 && frame[i] != 0; ++i) bytes += static_cast<char>(frame[i]);
    return text::FromGbk(bytes);
}

}  // namespace kestra::test
