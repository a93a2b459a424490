// Fuzz target: an input script's text parsed, then played into Input for its first frames.
#include "fuzz_support.h"

#include "engine/input/input.h"
#include "engine/input/input_script.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    eng::InputScript script = eng::InputScript::parse(fuzz::text(data, size), "fuzz", problems);
    script.setHooks({.quit = [] {}, .resize = [](int, int) {}});
    // The events reach Input as they would in a run: queued by the script, applied next poll.
    eng::Input input;
    constexpr int kFrames = 64;
    for (int frame = 1; frame <= kFrames && !script.finished(); ++frame) {
        script.poll(input, frame, frame * 0.02);
        input.pollInput();
    }
    return 0;
}
