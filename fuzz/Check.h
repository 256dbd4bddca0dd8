#pragma once
// What a target checks beyond "no crash": a property that does not hold stops the run, with the
// target's name and the property on stderr, and libFuzzer keeps the input as a crash.

#include <cstdio>

namespace kestra::fuzz {

inline void Check(bool ok, const char* target, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace kestra::fuzz
