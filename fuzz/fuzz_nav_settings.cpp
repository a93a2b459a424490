// Fuzz target: a settings text's "navigation" block read into nav mesh build settings.
#include "fuzz_support.h"

#include "engine/navigation/nav_settings.h"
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
    if (doc) eng::navSettingsFrom(*doc, "fuzz.json", problems);
    return 0;
}
