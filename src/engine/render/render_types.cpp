/*
 * Connects the render components to scene loading by name, and gives the world's asset store a
 * loader for meshes and one for materials.
 */
#include "engine/render/render_types.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/spin.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace eng {

// The strings are the names scene files use, so changing one breaks the scenes that mention it.
void registerRenderTypes(TypeRegistry& types) {
    types.add<Camera>("Camera");
    types.add<MeshRenderer>("MeshRenderer");
    types.add<Light>("Light");
    types.add<RenderSettings>("RenderSettings");
    types.add<TrailRenderer>("TrailRenderer");
    types.add<ParticleEmitter>("ParticleEmitter");
    types.add<Spin>("Spin");
}

void registerRenderAssets(World& world) {
    world.assets().registerKind(Mesh::kAssetKind, [](const std::string& name, std::string& error) {
        std::string why;
        std::shared_ptr<Mesh> mesh = shapes::byName(name, &why);
        // The shape builder's reason is added to the message, so a wrong parameter is reported as
        // well as an unknown name.
        if (!mesh) error = "no mesh named \"" + name + "\": " + why;
        return std::static_pointer_cast<void>(mesh);
    });
    const std::filesystem::path dir = world.dataDir() / "materials";
    // The directory is captured by value because the loader outlives this function.
    world.assets().registerKind(Material::kAssetKind,
                                [dir](const std::string& name, std::string& error) {
                                    return std::static_pointer_cast<void>(
                                        loadMaterialFile(dir / (name + ".json"), name, error));
                                });
}

}  // namespace eng
