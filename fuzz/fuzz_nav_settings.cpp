// Fuzz target: a settings text's "navigation" block read into nav mesh build settings.
#include "fuzz_support.h"

#include "base/read_context.h"
#include "engine/navigation/nav_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::ReadContext ctx("fuzz.json");
    eng::parseNavSettings(fuzz::text(data, size), ctx);
    return 0;
}
