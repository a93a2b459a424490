/*
 * Prints a broken invariant to standard error and aborts, so no destructors run.
 */
#include "base/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

void assertFailed(const char* expr, std::string_view message, const char* file, int line) {
    // The precision bounds the message, as a string_view need not end in a null.
    std::fprintf(stderr, "%s:%d: invariant broken (%s): %.*s\n", file, line, expr,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
