// Fuzz target: an animator controller file's text read into parameters, clips and layers.
#include "fuzz_support.h"

#include "engine/animation/animator_controller.h"
#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    auto doc = eng::parseJsonText(fuzz::text(data, size), "fuzz.json", problems);
    if (doc) eng::parseAnimatorController(*doc, "fuzz.json", problems);
    return 0;
}
