// Fuzz target: a material file's text read into colour, emissive, texture and flags.
#include "fuzz_support.h"

#include "engine/render/material_file.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    eng::parseMaterial(fuzz::text(data, size), "Fuzzed", "fuzz.json", error);
    return 0;
}
