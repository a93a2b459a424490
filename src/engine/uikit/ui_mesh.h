// UiMeshBuilder: collects UI triangles into batches of one texture and one clip rectangle.
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"
#include "engine/uikit/rect_transform.h"

#include <cstdint>
#include <vector>

namespace eng {

/// A run of consecutive vertices drawn with one texture and one clip rectangle.
struct UiBatch {
    TextureId texture = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    int clip = -1;  // index into UiMeshBuilder::clips(), -1 for none
};

class UiTextures;

/// Reused frame to frame: clear() keeps the storage, so steady-state frames do not allocate.
class UiMeshBuilder {
public:
    void clear();
    /// Textures for sprites and the font atlas; may be null when only geometry is wanted.
    void setTextures(UiTextures* textures) { textures_ = textures; }
    UiTextures* textures() const { return textures_; }

    void setTexture(TextureId texture) { texture_ = texture; }
    /// Clip rectangle (canvas units) for what follows; nullptr stops clipping.
    void setClip(const Rect* clip);
    const Rect* currentClip() const;
    /// Applies `scale` then `offset` to the vertices from index `first` on.
    void transformFrom(std::size_t first, Vec2 scale, Vec2 offset);

    /// Axis-aligned quad from p0 (lower-left) to p1 with texture corners uv0 to uv1.
    void quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, Color color);
    /// Ends the current batch so that the next vertex starts a new one.
    void breakBatch() { forceBreak_ = true; }
    /// Depth written into vertices (world-space canvases).
    void setZ(float z) { z_ = z; }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    const std::vector<Rect>& clips() const { return clips_; }

private:
    void vertex(Vec2 p, Vec2 uv, const std::uint8_t rgba[4]);
    void beginVertices(std::uint32_t n);

    UiTextures* textures_ = nullptr;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<Rect> clips_;  // every clip rectangle used this frame
    int clip_ = -1;            // index into clips_
    TextureId texture_ = 0;
    float z_ = 0;
    bool forceBreak_ = false;
};

}  // namespace eng
