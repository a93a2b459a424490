/*
 * Copies the meshes of a template under a turntable and lets a camera render them into a texture.
 * ShowModel is the entry: it reuses or rebuilds the copy, restarts the frame count and returns the
 * camera's texture, while buildCopy and copyMeshes do the copying and measure the bounds used to
 * fit the model. From then on update switches the camera on and off to space out the redraws,
 * until Hide clears showing_. The camera starts switched off in awake.
 */
#include "menus/ItemModelPreview.h"

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace fm {

namespace {
// Read right to left, a point is scaled, then rotated, then moved. These are the same three local
// values that copyMeshes sets on each child copy, so the measured bounds follow the copied
// hierarchy.
eng::Mat4 localMatrix(const eng::Transform& t) {
    return glm::translate(eng::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(eng::Mat4(1.0f), t.localScale());
}
}  // namespace

void ItemModelPreview::awake() {
    setCameraOn(false);
}

void ItemModelPreview::update() {
    if (!showing_) return;
    // The frame of a new show draws at once; the texture keeps its picture in between.
    setCameraOn(frame_++ % std::max(1, m_RedrawEveryFrames) == 0);
}

void ItemModelPreview::setCameraOn(bool on) {
    if (eng::Camera* camera = m_Camera.get()) camera->setEnabled(on);
}

eng::TextureId ItemModelPreview::ShowModel(const std::string& templateName) {
    if (templateName.empty()) {
        Hide();
        return 0;
    }
    // Asking again for the template already built only switches the camera back on; a copy that
    // has since been destroyed is rebuilt.
    if (templateName != shown_ || !model_) {
        // Cleared before the build so that a failure leaves no name behind, and the next request
        // for the same template tries again.
        shown_.clear();
        if (eng::GameObject* old = model_.get()) world().destroy(*old);
        model_.reset();
        const eng::GameObject* prototype = world().templates().get(templateName);
        if (!prototype || !buildCopy(*prototype)) {
            eng::log::warn("{}: ItemModelPreview: no model to show in template \"{}\"", name(),
                           templateName);
            Hide();
            return 0;
        }
        shown_ = templateName;
    }
    showing_ = true;
    frame_ = 0;
    setCameraOn(true);
    eng::Camera* camera = m_Camera.get();
    eng::Renderer* renderer = world().subsystem<eng::Renderer>();
    return camera && renderer ? renderer->cameraTexture(*camera) : 0;
}

void ItemModelPreview::Hide() {
    showing_ = false;
    setCameraOn(false);
}

bool ItemModelPreview::buildCopy(const eng::GameObject& prototype) {
    eng::Transform* turntable = m_Turntable.get();
    if (!turntable) return false;
    eng::GameObject& root =
        world().createObject("Model", gameObject().scene(), &turntable->gameObject());
    // Held before copying starts, so a copy that turns out to have no mesh is still found and
    // destroyed by the next build.
    model_.reset(&root);
    // The box starts inside out, so the first corner measured replaces both ends.
    eng::Vec3 low(1e9f), high(-1e9f);
    bool any = false;
    copyMeshes(prototype, root, eng::Mat4(1.0f), low, high, any);
    if (!any) return false;
    // Fit the model in a unit cube around the turntable's axis, whatever its size.
    const eng::Vec3 size = high - low;
    // The longest side becomes 1: a model of 4 by 2 by 1 is scaled by 0.25. The small floor avoids
    // dividing by zero when the bounds have no extent.
    const float scale = 1.0f / std::max({size.x, size.y, size.z, 1e-4f});
    root.transform().setLocalScale(eng::Vec3(scale));
    // Moves the scaled centre onto the turntable's origin. Bounds of 2 to 6 on x at scale 0.25
    // span 0.5 to 1.5, and the offset of -1 brings them to -0.5 to 0.5.
    root.transform().setLocalPosition(-0.5f * (low + high) * scale);
    return true;
}

// Recurses through the template with toRoot taking points from the current object's space to the
// root copy's space. It starts as identity, so the template root's own position, rotation and
// scale are left out. The bounds and the flag accumulate over the whole tree.
void ItemModelPreview::copyMeshes(const eng::GameObject& from, eng::GameObject& to,
                                  const eng::Mat4& toRoot, eng::Vec3& low, eng::Vec3& high,
                                  bool& any) {
    to.setLayer(m_Layer);
    if (const auto* source = from.getComponent<eng::MeshRenderer>(); source && source->mesh) {
        auto& copy = to.addComponent<eng::MeshRenderer>();
        copy.mesh = source->mesh;
        if (const eng::Material* material = source->sharedMaterial()) {
            std::string error;
            copy.setSharedMaterial(world().assets().load<eng::Material>(material->name, error));
        }
        const eng::Mesh& mesh = *source->mesh.get();
        // Each bit of corner picks the maximum or minimum on one axis: corner 5 takes maximum x,
        // minimum y and maximum z. All eight are needed because a rotated child can put any of
        // them outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vec3 c((corner & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                              (corner & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                              (corner & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
            const eng::Vec3 p = eng::Vec3(toRoot * eng::Vec4(c, 1));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        any = true;
    }
    const eng::Transform& t = from.transform();
    for (int k = 0; k < t.childCount(); ++k) {
        const eng::GameObject& child = t.child(k)->gameObject();
        // An inactive child is left out together with everything below it.
        if (!child.activeSelf()) continue;
        eng::GameObject& copy = world().createObject(child.name(), to.scene(), &to);
        copy.transform().setLocalPosition(child.transform().localPosition());
        copy.transform().setLocalRotation(child.transform().localRotation());
        copy.transform().setLocalScale(child.transform().localScale());
        copyMeshes(child, copy, toRoot * localMatrix(child.transform()), low, high, any);
    }
}

void ItemModelPreview::describe(eng::TypeInfo<ItemModelPreview>& t) {
    t.field("m_Camera", &ItemModelPreview::m_Camera)
        .field("m_Turntable", &ItemModelPreview::m_Turntable)
        .field("m_Layer", &ItemModelPreview::m_Layer)
        .field("m_RedrawEveryFrames", &ItemModelPreview::m_RedrawEveryFrames)
        .method("Hide", &ItemModelPreview::Hide);
}

}  // namespace fm
