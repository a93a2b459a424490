// ItemModelPreview: the shop's turntable: a render-only copy of an item's model turning in
// front of a camera that draws into a texture, for the card's picture.
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class Camera;
class GameObject;
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Only the meshes of the template are copied, so a bow or an arrow shows without its weapon or
/// physics parts. The camera draws only while a model is shown; the copy is scaled to fit a
/// unit cube centred on the turntable.
class ItemModelPreview : public eng::Component {
public:
    /// Draws the layer `m_Layer` alone into its texture.
    eng::Ref<eng::Camera> m_Camera;
    /// Turns the model (it carries a Spin).
    eng::Ref<eng::Transform> m_Turntable;
    /// The layer the copy is put in; the main camera leaves it out.
    int m_Layer = 8;
    /// The model turns slowly, so the picture is redrawn once every this many frames (1: each).
    int m_RedrawEveryFrames = 2;

    /// Shows the template's model and returns the texture it is drawn into; 0 (and the camera
    /// off) when the name is empty or no such template has a mesh.
    eng::TextureId ShowModel(const std::string& templateName);
    /// Stops drawing; the copy is kept for the next show.
    void Hide();
    /// The template shown last, empty for none.
    const std::string& shownTemplate() const { return shown_; }

    void awake() override;
    /// Lets the camera draw on one frame in m_RedrawEveryFrames while a model shows.
    void update() override;

    static void describe(eng::TypeInfo<ItemModelPreview>& t);

private:
    bool buildCopy(const eng::GameObject& prototype);
    void copyMeshes(const eng::GameObject& from, eng::GameObject& to, const eng::Mat4& toRoot,
                    eng::Vec3& low, eng::Vec3& high, bool& any);
    void setCameraOn(bool on);

    std::string shown_;
    eng::Ref<eng::GameObject> model_;
    bool showing_ = false;
    int frame_ = 0;
};

}  // namespace fm
