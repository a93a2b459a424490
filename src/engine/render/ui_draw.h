// The contract between the renderer and the UI kit: the UI emits textured triangles, the
// renderer owns textures and draws them in the right pass.
#pragma once

#include "base/maths.h"

#include <cstddef>
#include <cstdint>

namespace eng {

class Camera;

/// One UI vertex: position (canvas or world units), texture coordinate, straight-alpha colour.
struct UiVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

/// A texture owned by the renderer; 0 is a 1x1 white texture that is always there.
using TextureId = std::uint32_t;

/// Scissor rectangle in window pixels, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// What the renderer offers the UI while it draws.
class UiDrawSink {
public:
    virtual ~UiDrawSink() = default;
    /// A new RGBA8 texture (rows bottom to top); `smooth` picks linear filtering.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                                    bool smooth) = 0;
    /// Replaces a sub-rectangle of a texture (glyph atlas growth).
    virtual void updateTexture(TextureId id, int x, int y, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    /// Draws `vertexCount` vertices (a triangle list) with `texture`, positions multiplied by
    /// `transform` (canvas units to clip space), clipped to `scissor` when given. Blending on,
    /// depth test only for world-space canvases.
    virtual void drawTriangles(const UiVertex* vertices, std::size_t vertexCount, TextureId texture,
                               const Mat4& transform, const PixelRect* scissor, bool depthTest) = 0;
};

/// Something that draws UI: the renderer calls it at the right points of each frame.
class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    /// Inside each camera's pass, after its 3D objects (world-space canvases).
    virtual void drawInCamera(UiDrawSink& sink, const Camera& camera,
                              const Mat4& viewProjection) = 0;
    /// After every camera: screen-overlay canvases, in pixels of a `width` x `height` window.
    virtual void drawScreen(UiDrawSink& sink, int width, int height) = 0;
};

}  // namespace eng
