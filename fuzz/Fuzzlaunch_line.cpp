// Any launch line parses to fields or to a refusal, never to a crash.
#include <cstddef>
#include <cstdint>

#include "launch/LaunchFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)kestra::launch::ParseLaunchLine(line.trimmed());
    return 0;
}
