#include "fuzz_support.h"

#include "base/log.h"

#include <cstdlib>

namespace fuzz {

void quietLogs() {
    const char* keep = std::getenv("FM_FUZZ_LOG");
    if (!keep || std::string(keep) != "1") eng::log::setConsoleEnabled(false);
}

}  // namespace fuzz
