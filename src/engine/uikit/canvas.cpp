/*
 * Works out a canvas's scale and root rectangle from its mode and the screen size, and registers
 * the canvas with the UiSystem while it is enabled.
 */
#include "engine/uikit/canvas.h"

#include "engine/scene/world.h"
#include "engine/uikit/ui_system.h"

#include <cmath>

namespace eng {

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay", "WorldSpace"})
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("uiScaleMode", &Canvas::uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"})
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::constantScaleFactor);
}

UiSystem* Canvas::system() const {
    // A null result is not kept, so the lookup is repeated until the subsystem exists.
    if (!ui_) ui_ = world().subsystem<UiSystem>();
    return ui_;
}

Vec2 Canvas::screenSize() const {
    const UiSystem* ui = system();
    return ui ? ui->screenSize() : Vec2(UiSystem::kDefaultWidth, UiSystem::kDefaultHeight);
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    const UiSystem* ui = system();
    return (ui ? ui->interfaceScale() : 1.0f) * layoutScale();
}

float Canvas::layoutScale() const {
    // A factor of zero or less becomes 1, since rootRect divides by the scale.
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1;
    const Vec2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space makes a 2x wider and 2x shorter screen come out at scale 1.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 800x600 reference and a 1600x600 screen, logW is 1 and logH is 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Rect Canvas::rootRect() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = getComponent<RectTransform>();
        const Vec2 size = rt ? rt->sizeDelta : Vec2(100, 100);
        const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f, 0.5f);
        // The pivot is the origin: size 100x100 with pivot 0.5 spans -50 to 50 on both axes.
        return {-pivot * size, (Vec2(1) - pivot) * size};
    }
    // In canvas units: 1600 pixels at scale 2 are 800 wide.
    return {{0, 0}, screenSize() / scaleFactor()};
}

bool Canvas::isRoot() const {
    // Starts at the parent, so the canvas does not find itself; a Canvas on any ancestor makes
    // this one nested.
    for (const GameObject* go = gameObject().parent(); go; go = go->parent())
        if (go->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onEnable() {
    if (UiSystem* ui = system()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = system()) ui->removeCanvas(*this);
}

}  // namespace eng
