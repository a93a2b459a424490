// Fuzz target: a mesh name from a data file ("Rock:seed=3,rough=0.4") read into a shape.
#include "fuzz_support.h"

#include "engine/render/procedural_mesh.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    eng::shapes::byName(fuzz::text(data, size), &error);
    return 0;
}
