// MeshRenderer: draws a mesh at its object's transform with a material.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class Renderer;

/// Shares its material with every renderer naming the same one until material() is asked for
/// a writable copy.
class MeshRenderer : public Component {
public:
    static void describe(TypeInfo<MeshRenderer>& t);

    AssetRef<Mesh> mesh;

    /// The material shared with others; writing to it changes them all.
    Material* sharedMaterial() const { return material_.get(); }
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: copied from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }
    void setMesh(std::shared_ptr<Mesh> m) { mesh.asset = std::move(m); }

    void onEnable() override;
    void onDisable() override;

private:
    AssetRef<Material> material_;
    bool ownsMaterial_ = false;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
