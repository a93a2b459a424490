// DestroyAfter: debris that waits, fades its own material to transparent and removes itself.
#pragma once

#include "base/maths.h"
#include "engine/render/material.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
class MeshRenderer;
}  // namespace eng

namespace fm {

/// The fade takes a fixed number of frames, whatever the frame time: its step is
/// kFadeStep × `fadeSpeed` a frame (10 frames with the defaults, 6 at `fadeSpeed` 2).
class DestroyAfter : public eng::Component {
public:
    static constexpr float kFadeStep = 0.1f;

    float destroyTime = 5;
    float fadeSpeed = 1;
    eng::AssetRef<eng::Material> mat;
    eng::AssetRef<eng::Material> copyMat;
    eng::Color matColor = eng::Color::white();
    eng::Color matFinalColor = eng::Color::clear();

    /// Gives the renderer its own copy of the material (others keep theirs), then starts Fade.
    void start() override;
    /// Removes the object.
    void DestroyMe();

    static void describe(eng::TypeInfo<DestroyAfter>& t);

private:
    /// Waits `destroyTime` seconds, fades the colour's alpha out frame by frame, then removes.
    eng::Sequence Fade();
    eng::Ref<eng::MeshRenderer> renderer_;
};

}  // namespace fm
