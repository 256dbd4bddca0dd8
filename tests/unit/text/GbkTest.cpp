#include <gtest/gtest.h>

#include "text/Gbk.h"

namespace kestra::text {
namespace {

TEST(GbkProbe, Probe) {
    auto show = [](const QByteArray& b) { return QString::fromLatin1(b.toHex(' ')).toStdString(); };
    std::printf("zhong %s\n", show(EncodeGbkChar(U'中')).c_str());
    std::printf("euro %s\n", show(EncodeGbkChar(U'€')).c_str());
    std::printf("emoji %s\n", show(EncodeGbkChar(U'\U0001F600')).c_str());
    std::printf("e-acute %s\n", show(EncodeGbkChar(U'é')).c_str());
    std::printf("yen %s\n", show(EncodeGbkChar(U'\u00FF')).c_str());
    std::printf("korean %s\n", show(EncodeGbkChar(U'\uAC00')).c_str());
    std::printf("surrogate %s\n", show(EncodeGbkChar(0xD800)).c_str());
    std::printf("big %s\n", show(EncodeGbkChar(0x110000)).c_str());
    auto dec = [](const QByteArray& b) {
        QString s = FromGbk(b);
        QString out;
        for (QChar c : s) out += QString::number(c.unicode(), 16) + " ";
        return out.toStdString();
    };
    std::printf("dec lead alone: [%s]\n", dec(QByteArray("\xC4", 1)).c_str());
    std::printf("dec 80: [%s]\n", dec(QByteArray("\x80", 1)).c_str());
    std::printf("dec zhong: [%s]\n", dec(QByteArray("\xD6\xD0", 2)).c_str());
    std::printf("dec c0: [%s]\n", dec(QByteArray("c\0", 2)).c_str());
    std::printf("dec D6 00: [%s]\n", dec(QByteArray("\xD6\0", 2)).c_str());
    std::printf("dec AB: [%s]\n", dec(QByteArray("AB", 2)).c_str());
    std::printf("dec FF FF: [%s]\n", dec(QByteArray("\xFF\xFF", 2)).c_str());
}

}  // namespace
}  // namespace kestra::text
