// Canvas: the root of a UI tree, drawn over the screen or placed in the 3D world.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/rect_transform.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class UiSystem;

/// A screen canvas fills the window; one canvas unit is scaleFactor() pixels. A world canvas
/// takes its size from its own RectTransform and its pose from the object's Transform, and is
/// drawn inside every camera's pass with depth.
class Canvas : public Component, public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.canvas) p.canvas = this;
    }
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// Higher orders draw later (on top) and are hit first.
    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    /// With ScaleWithScreenSize: the resolution the layout was designed for.
    Vec2 referenceResolution{800, 600};
    /// 0 matches the reference width, 1 its height, between blends them logarithmically.
    float matchWidthOrHeight = 0;
    /// With ConstantPixelSize: pixels per canvas unit.
    float constantScaleFactor = 1;

    static void describe(TypeInfo<Canvas>& t);

    /// Pixels per canvas unit (1 for a world canvas): the canvas's own scaling times the
    /// player's interface size.
    float scaleFactor() const;
    /// The root rectangle in canvas units: the window for a screen canvas, the object's own
    /// rectangle around its pivot for a world canvas.
    Rect rootRect() const;
    /// The window size in pixels, as the UI system last saw it.
    Vec2 screenSize() const;
    /// True when no ancestor has a Canvas (nested canvases lay out as plain elements).
    bool isRoot() const;

    void onEnable() override;
    void onDisable() override;

private:
    /// The UI system, looked up on first use: scaleFactor() asks for it many times a frame.
    /// Subsystems live as long as the World and outlive its objects, so the pointer stays good.
    UiSystem* system() const;
    /// Pixels per canvas unit from the scale mode alone.
    float layoutScale() const;

    mutable UiSystem* ui_ = nullptr;
};

}  // namespace eng
