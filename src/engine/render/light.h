// Light and RenderSettings: the scene's directional and point lights, ambient, fog and sky.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class Renderer;

enum class LightType { Directional, Point };

/// A directional light shines along its object's forward axis; a point light lights within
/// `range` of its object, fading to nothing at the edge.
class Light : public Component {
public:
    static void describe(TypeInfo<Light>& t);

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    void onEnable() override;
    void onDisable() override;

private:
    Renderer* renderer_ = nullptr;
};

/// Scene-wide look: ambient light, fog, the sky (gradient, sun disc, clouds), exposure and how far
/// the sun's shadows reach. The first enabled one counts. Cameras that draw the sky fog towards
/// its horizon colour, so that the far ground fades into it; `fogColor` is for the others.
class RenderSettings : public Component {
public:
    static void describe(TypeInfo<RenderSettings>& t);

    Color ambientLight{0.35f, 0.38f, 0.45f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 20;
    float fogEnd = 120;
    Color skyTop{0.25f, 0.45f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyBottom{0.35f, 0.33f, 0.3f, 1};
    float sunSize = 2.2f;     // apparent diameter of the sun disc, degrees (0: no disc)
    float cloudCover = 0.4f;  // 0 clear sky .. 1 overcast
    Color cloudColor{1, 1, 1, 1};
    float exposure = 0.75f;     // scales lit colour before the filmic curve
    float shadowDistance = 40;  // metres from the camera that the sun's shadow map covers

    void onEnable() override;
    void onDisable() override;

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
