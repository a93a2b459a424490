// Fuzz target: an input map's text (data/input.json) read into named buttons and axes.
#include "fuzz_support.h"

#include "engine/input/input_map.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    eng::InputMap::parse(fuzz::text(data, size), "input.json", problems);
    return 0;
}
