// Shadow fit: where the sun's shadow map lies for one camera, so that it covers the near part of
// the view and does not crawl as the camera turns or moves.
#pragma once

#include "base/maths.h"
#include "engine/render/projection.h"

namespace eng {

/// The light's orthographic view of a sphere around the camera's near view region.
struct ShadowFit {
    Mat4 lightViewProjection{1.0f};  // world to GL clip space of the shadow map
    Mat4 lightView{1.0f};            // world to the light's view space
    Vec3 centre{0, 0, 0};            // of the covered sphere, in world space
    float radius = 0;                // of the covered sphere (half the map's width)
    float texel = 0;                 // one shadow-map texel, in metres
};

/// Metres in front of the covered sphere (towards the sun) from which casters still reach it.
inline constexpr float kShadowCasterReach = 60;

/// The map for a camera seeing up to `distance` metres, lit along `lightDirection` (the way the
/// light travels), `resolution` texels wide. The sphere's size depends on the lens alone, and its
/// centre is snapped to whole texels in the light's frame, so turning the camera only ever moves
/// the map by whole texels.
ShadowFit fitShadow(const CameraView& camera, Vec3 lightDirection, float distance, int resolution);

/// Maps GL clip space [-1, 1] to texture space [0, 1] on all three axes.
Mat4 clipToTexture();

}  // namespace eng
