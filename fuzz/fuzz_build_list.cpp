// Fuzz target: data/build.json, the list of scenes by build index, and each listed name looked
// up as a scene file the way a load by build index looks it up.
// The reader only reads files, so each input is written to this process's temporary folder.
#include "fuzz_support.h"

#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    // With no scenes folder a lookup stops at "no such file" before it meets the name itself.
    std::filesystem::create_directories(fuzz::tempDir() / "scenes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eng::TypeRegistry types;
    const auto file = fuzz::writeTempFile("build.json", data, size);
    eng::World world({.dataDir = fuzz::tempDir(), .seed = 1, .types = &types});
    if (!world.scenes().loadBuildList(file)) return 0;
    std::vector<std::string> errors;
    for (const std::string& name : world.scenes().buildList()) {
        world.scenes().buildIndex(name);
        if (world.scenes().exists(name)) world.scenes().loadDormant(name, errors);
    }
    return 0;
}
