// Fuzz target: an animator controller file's text read into parameters, clips and layers.
#include "fuzz_support.h"

#include "base/read_context.h"
#include "engine/animation/animator_controller.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::ReadContext ctx("fuzz.json");
    eng::parseAnimatorControllerText(fuzz::text(data, size), ctx);
    return 0;
}
