// Image: a sprite (or plain colour) drawn whole, nine-sliced, or partly filled.
#pragma once

#include "engine/scene/assets.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/sprite.h"

#include <memory>

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Portion shown, 0..1; values outside are clamped when set or drawn.
    float fillAmount = 1;

    static void describe(TypeInfo<Image>& t);

    void setSprite(std::shared_ptr<Sprite> s);
    Sprite* getSprite() const { return sprite.get(); }
    void setFillAmount(float v);
    float getFillAmount() const;

    float preferredSize(int axis) const override;
    void populate(UiMeshBuilder& out, const Rect& rect, float pixelScale) const override;

private:
    void populateSliced(UiMeshBuilder& out, const Rect& rect, Color c) const;
    void populateLinearFill(UiMeshBuilder& out, const Rect& rect, Color c) const;
    void populateRadialFill(UiMeshBuilder& out, const Rect& rect, Color c) const;
};

/// A texture shown as it is: a sprite's texture or a renderer texture (a camera's target).
class RawImage : public Graphic {
public:
    /// From the scene: a sprite whose texture is shown.
    AssetRef<Sprite> texture;
    /// Sub-rectangle of the texture: x, y, width, height in 0..1.
    Vec4 uvRect{0, 0, 1, 1};

    static void describe(TypeInfo<RawImage>& t);

    /// Shows a texture the renderer owns (for example a render texture); 0 goes back to `texture`.
    void setTexture(TextureId id) { textureId_ = id; }
    TextureId textureId() const { return textureId_; }

    void populate(UiMeshBuilder& out, const Rect& rect, float pixelScale) const override;

private:
    TextureId textureId_ = 0;
};

}  // namespace eng
