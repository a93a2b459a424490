/*
 * Asks the world's renderer, if there is one, to rebuild its light probes once at start, and logs
 * which of the two cases applied.
 */
#include "adventure/motion/UpdateLightProbe.h"

#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void UpdateLightProbe::start() {
    eng::Renderer* renderer = world().subsystem<eng::Renderer>();
    if (renderer) renderer->rebuildLightProbes();
    gameplayLog(world(), name(),
                renderer ? "light probes rebuilt (the renderer keeps none: nothing changes)"
                         : "no renderer: no light probes to rebuild");
}

// Registers nothing, since the component has no settings to save.
void UpdateLightProbe::describe(eng::TypeInfo<UpdateLightProbe>&) {}

}  // namespace fm
