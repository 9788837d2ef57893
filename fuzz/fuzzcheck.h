#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: a violation stops the fuzzer like a crash, so the
// input is kept as a crash file.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
