// RenderDevice: what a graphics backend provides to the renderer (GL, or the null twin).
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Mesh;

using MeshHandle = std::uint32_t;

inline constexpr int kMaxPointLights = 8;

/// Per-material values for a batch of mesh draws.
struct SurfaceParams {
    Color color = Color::white();
    Color emissive = Color::black();
    TextureId texture = 0;
    bool unlit = false;
    bool blended = false;
};

/// The lights, fog and eye position of one camera pass.
struct PassLighting {
    Vec3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::black();
    Color ambient = Color::black();
    bool fog = false;
    Color fogColor = Color::white();
    float fogStart = 0, fogEnd = 1;
    int pointCount = 0;
    Vec4 pointPositionRange[kMaxPointLights];  // xyz position, w range
    Vec4 pointColor[kMaxPointLights];          // rgb colour times intensity
    Vec3 eye{0, 0, 0};
    bool sun = false;    // a directional light lights the pass
    float exposure = 1;  // lit colours are scaled by this before the filmic curve
    // The sun's shadow map, when one was drawn for this pass (0: none; 1 low, 2 high quality).
    int shadowQuality = 0;
    Mat4 shadowMatrix{1.0f};       // world to shadow-map texture space
    float shadowNormalOffset = 0;  // metres the lookup slides along the surface normal
    float shadowFadeStart = 0, shadowFadeEnd = 1;  // eye distances over which shadows fade out
    float shadowTexel = 0;                         // one texel of the map, in texture units
    bool perVertex = false;  // lit per vertex, the pixels interpolating (LightingQuality::Vertex)
};

/// The sky's sun and clouds.
struct SkyLook {
    bool sun = false;
    Vec3 sunDirection{0, 1, 0};  // towards the sun
    Color sunColor = Color::white();
    float sunSize = 2;  // apparent diameter in degrees
    float cloudCover = 0;
    Color cloudColor = Color::white();
};

/// One camera pass: where it draws, how it clears, its sky.
struct PassSetup {
    TextureId target = 0;  // 0: the window; else a texture from createRenderTarget
    PixelRect viewport;
    bool clearColor = true;
    bool clearDepth = true;
    bool sky = false;
    Color background = Color::black();
    Color skyTop, skyHorizon, skyBottom;
    SkyLook skyLook;
    Mat4 viewProjection{1.0f};
    Mat4 inverseViewProjection{1.0f};
    Vec3 eye{0, 0, 0};
};

class RenderDevice : public UiDrawSink {
public:
    /// False for the null device: nothing is drawn and no pixels can be read.
    virtual bool drawsPixels() const = 0;
    virtual MeshHandle uploadMesh(const Mesh& mesh) = 0;
    /// A colour texture a camera can draw into, also usable as a TextureId by the UI.
    virtual TextureId createRenderTarget(int width, int height) = 0;

    /// The GL_RENDERER string of the context, or empty when there is none.
    virtual const std::string& rendererName() const = 0;

    /// The window's drawable size for this frame.
    virtual void beginFrame(int width, int height) = 0;
    virtual void beginPass(const PassSetup& pass, const PassLighting& lighting) = 0;
    /// Draws `count` copies of a mesh, one per model matrix, with the same surface.
    virtual void drawMeshes(MeshHandle mesh, const SurfaceParams& surface, const Mat4* models,
                            std::size_t count) = 0;
    /// Starts drawing the sun's depth map, `size` texels square, seen through
    /// `lightViewProjection`; ends with the next beginPass. False when there is none to draw.
    virtual bool beginShadowPass(const Mat4& lightViewProjection, int size) = 0;
    /// Draws `count` copies of a mesh into the shadow map, one per model matrix.
    virtual void drawShadowCasters(MeshHandle mesh, const Mat4* models, std::size_t count) = 0;
    /// The sky of the current pass, if it has one, behind everything drawn so far.
    virtual void drawSky() = 0;
    /// Camera-facing effect triangles (trails, particles) in world space, textured and blended
    /// (additively when asked), depth-tested without writing depth.
    virtual void drawEffect(const UiVertex* vertices, std::size_t count, TextureId texture,
                            bool additive) = 0;
    /// After every camera: the screen UI draws over the whole window.
    virtual void beginOverlay() = 0;
    /// RGBA8 of the window's back buffer, rows bottom to top; false when there are no pixels.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    /// Shows the frame.
    virtual void endFrame() = 0;
};

}  // namespace eng
