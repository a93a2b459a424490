// Fuzz target: a scene file's text loaded dormant into a World with every game type registered.
#include "fuzz_support.h"

#include "app/type_lists.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <string>
#include <vector>

namespace {

const eng::TypeRegistry& types() {
    static const eng::TypeRegistry registry = [] {
        eng::TypeRegistry r;
        fm::registerAllTypes(r);
        return r;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh World each run, so no run sees another's scenes or cached templates; the data
    // folder is the real one, so template names in the text reach real template files.
    eng::World world({.dataDir = FM_DATA_DIR, .seed = 1, .types = &types()});
    world.scenes().registerSource("Fuzzed", fuzz::text(data, size));
    std::vector<std::string> errors;
    world.scenes().loadDormant("Fuzzed", errors);
    return 0;
}
