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

/// Scene-wide look: ambient light, fog and the sky gradient. The first enabled one counts.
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

    void onEnable() override;
    void onDisable() override;

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
