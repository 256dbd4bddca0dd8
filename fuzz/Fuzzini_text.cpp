// Any history file parses, answers look-ups and takes a new key without a crash, and the key
// written is the key read back.
#include <cstddef>
#include <cstdint>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kestra::platform::IniText text(bytes);
    (void)text.GetIniKey(QStringLiteral("juNum:1"), QStringLiteral("count( 0 )"));
    text.WriteIniKey(QStringLiteral("juNum:2"), QStringLiteral("count( 1 )"), QStringLiteral("7"));
    const kestra::platform::IniText again(text.ToBytes());
    if (again.GetIniKey(QStringLiteral("juNum:2"), QStringLiteral("count( 1 )")) !=
        QStringLiteral("7"))
        __builtin_trap();
    text.DelIniSec(QStringLiteral("juNum:1"));
    return 0;
}
