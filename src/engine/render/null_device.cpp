#include "engine/render/null_device.h"

namespace eng {

void NullDevice::beginFrame(int, int) {
    // clear() keeps the capacity, so a steady frame does not allocate.
    log_.passes.clear();
    log_.lighting.clear();
    log_.batches.clear();
    log_.effectVertices = 0;
    log_.skies = 0;
    log_.uiVertices = 0;
    log_.shadowPasses.clear();
    log_.shadowCasters = 0;
}

void NullDevice::drawMeshes(MeshHandle mesh, const SurfaceParams& surface, const Mat4* models,
                            std::size_t count) {
    log_.batches.push_back({mesh, surface, count, count ? Vec3(models[0][3]) : Vec3(0)});
}

}  // namespace eng
