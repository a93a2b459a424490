// Fuzz target: a template file's text loaded as a dormant prototype, every game type registered.
#include "fuzz_support.h"

#include "app/type_lists.h"
#include "engine/scene/reflection.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace {

// Worlds are given a pointer to this registry, so it is static and outlives each of them.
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
    // Builds the registry before the first input, so its cost is not charged to that run.
    types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A new World for each input means the name "Fuzzed" is registered afresh, with no prototype
    // left from an earlier run.
    eng::World world({.dataDir = FM_DATA_DIR, .seed = 1, .types = &types()});
    world.templates().setLogProblems(false);
    world.templates().registerSource("Fuzzed", fuzz::text(data, size));
    world.templates().get("Fuzzed");
    return 0;
}
