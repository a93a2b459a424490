// Fuzz target: a settings text's "physics" block read into gravity, layer names and pairs.
#include "fuzz_support.h"

#include "engine/physics/physics_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::PhysicsSettings s = eng::parsePhysicsSettings(fuzz::text(data, size), "fuzz.json");
    for (int layer = 0; layer < eng::kLayerCount; ++layer)
        s.collisionMask(layer);
    return 0;
}
