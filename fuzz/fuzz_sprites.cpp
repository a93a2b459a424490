// Fuzz target: data/ui/sprites.json (slicing borders) read while a small sprite is loaded.
// The reader only reads files, so each input is written to this process's temporary folder.
#include "fuzz_support.h"

#include "engine/uikit/sprite.h"
#include "engine/uikit/sprite_loader.h"

#include <fstream>
#include <string>

namespace {
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                             R"(<rect width="4" height="4" fill="red"/></svg>)";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    std::ofstream(fuzz::tempDir() / "frame.svg") << kSvg;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeTempFile("sprites.json", data, size);
    std::string error;
    eng::loadSvgSprite(fuzz::tempDir(), "frame", 1.0f, error);
    return 0;
}
