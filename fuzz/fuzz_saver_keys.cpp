// Fuzz target: a settings text's "saver" entry read into the store's private text and salts.
#include "fuzz_support.h"

#include "base/read_context.h"
#include "core/SaverKeys.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::ReadContext ctx("fuzz.json");
    fm::SaverKeys keys = fm::parseSaverKeys(fuzz::text(data, size), ctx);
    // What was read must be what usable() vouches for: a usable result came without problems.
    if (keys.usable() && !ctx.ok()) __builtin_trap();
    return 0;
}
