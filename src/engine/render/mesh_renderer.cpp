/*
 * Holds a mesh and a material for drawing, registered with the Renderer while enabled, and copies
 * the material on first write access.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace eng {

void MeshRenderer::describe(TypeInfo<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material_);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_.asset = std::move(material);
    // The new material belongs to others too, so the next material() call must copy again.
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    // Later calls return the same copy, so references stay valid until setSharedMaterial replaces
    // it. With no material set, a default one is made.
    if (!ownsMaterial_) {
        material_.asset = material_.asset ? std::make_shared<Material>(*material_.asset)
                                          : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_.asset;
}

void MeshRenderer::onEnable() {
    renderer_ = world().subsystem<Renderer>();
    if (renderer_) renderer_->registry().add(this);
}

void MeshRenderer::onDisable() {
    if (renderer_) renderer_->registry().remove(this);
    renderer_ = nullptr;
}

}  // namespace eng
