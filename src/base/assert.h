// Invariant checks for our own code: a misuse stops the program with a message saying what.
#pragma once

#include <string_view>

namespace eng {
[[noreturn]] void assertFailed(const char* expr, std::string_view message, const char* file,
                               int line);
}

#define FM_ASSERT(cond, msg)                                                \
    do {                                                                    \
        if (!(cond)) ::eng::assertFailed(#cond, (msg), __FILE__, __LINE__); \
    } while (false)
