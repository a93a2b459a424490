/*
 * Keeps lights and scene-wide render settings in the Renderer's registry for as long as their
 * components are enabled. Each component looks the renderer up on enabling, keeps the pointer, and
 * leaves the registry through that same pointer on disabling. The describe functions tie field
 * names to members for reflection.
 */
#include "engine/render/light.h"

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace eng {

void Light::describe(TypeInfo<Light>& t) {
    // The names stand in the order of LightType's enumerators; keep the two lists in step.
    t.field("type", &Light::type, {"Directional", "Point"})
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range);
}

void Light::onEnable() {
    renderer_ = world().subsystem<Renderer>();
    // With no renderer the pointer stays null, and onDisable skips the registry as well.
    if (renderer_) renderer_->registry().add(this);
}

void Light::onDisable() {
    if (renderer_) renderer_->registry().remove(this);
    renderer_ = nullptr;
}

void RenderSettings::describe(TypeInfo<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("skyBottom", &RenderSettings::skyBottom)
        .field("sunSize", &RenderSettings::sunSize)
        .field("cloudCover", &RenderSettings::cloudCover)
        .field("cloudColor", &RenderSettings::cloudColor)
        .field("exposure", &RenderSettings::exposure)
        .field("shadowDistance", &RenderSettings::shadowDistance);
}

void RenderSettings::onEnable() {
    renderer_ = world().subsystem<Renderer>();
    if (renderer_) renderer_->registry().add(this);
}

void RenderSettings::onDisable() {
    // Removal comes before the pointer is cleared, since the registry is reached through it.
    if (renderer_) renderer_->registry().remove(this);
    renderer_ = nullptr;
}

}  // namespace eng
