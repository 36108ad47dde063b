#pragma once

#include <cstdio>
#include <cstdlib>

// The fuzzers hold the code to its promises, not only to "no crash": a broken promise
// stops the run like a crash does, so libFuzzer keeps the input that showed it. Not
// assert(): the build keeps NDEBUG, and these checks must never be compiled away.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
