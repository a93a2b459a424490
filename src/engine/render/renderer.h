// Renderer: draws every enabled camera's view through a render device, then the UI.
#pragma once

#include "engine/render/render_device.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_registry.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/subsystem.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class World;
class Screen;
class Camera;
struct Material;
struct Mesh;
struct CameraView;
class Frustum;

/// Per frame: cameras in increasing depth, each drawing the sun's shadow map (window cameras,
/// when shadows are on and a directional light shines), then opaque meshes batched by material
/// and mesh, the batches nearest first, then the sky where nothing covers it, transparent
/// meshes back to front, trails and particles, then world-space UI; after all cameras, the
/// screen UI; then the frame is presented.
class Renderer final : public Subsystem, public UiDrawSink {
public:
    Renderer(World& world, std::unique_ptr<RenderDevice> device, const Screen& screen);
    ~Renderer() override;

    RenderRegistry& registry() { return registry_; }
    const RenderRegistry& registry() const { return registry_; }
    RenderDevice& device() { return *device_; }
    /// Frees the device's resources while its context still exists (before the window closes);
    /// later frames draw nothing.
    void releaseDevice();

    void render() override;

    void addUiSource(UiDrawSource* source);
    void removeUiSource(UiDrawSource* source);

    /// The texture a render-target camera draws into (created on first request).
    TextureId cameraTexture(const Camera& camera);

    /// Writes the `frame`-th rendered frame (counting from 1) to a PNG at `path`.
    void requestScreenshot(std::filesystem::path path, std::int64_t frame);
    /// Draws the current state once more and writes it to a PNG; false when it could not.
    bool renderScreenshot(const std::filesystem::path& path);
    std::int64_t framesRendered() const { return framesRendered_; }

    /// The shadow quality in use: from settings.json's "render" block, "auto" resolved with the
    /// device's renderer name.
    ShadowQuality shadowQuality() const { return shadowQuality_; }
    void setShadowQuality(ShadowQuality quality) { shadowQuality_ = quality; }
    /// Per pixel or per vertex: from settings.json's "render" block, "auto" resolved with the
    /// device's renderer name.
    LightingQuality lightingQuality() const { return lightingQuality_; }
    void setLightingQuality(LightingQuality quality) { lightingQuality_ = quality; }

    /// Light probes are not used by this renderer; rebuilding them is accepted and does nothing.
    void rebuildLightProbes() {}

    // UiDrawSink: forwarded to the device.
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool smooth) override;
    void updateTexture(TextureId id, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void destroyTexture(TextureId id) override;
    void drawTriangles(const UiVertex* vertices, std::size_t vertexCount, TextureId texture,
                       const Mat4& transform, const PixelRect* scissor, bool depthTest) override;

private:
    struct OpaqueItem {
        float depth;  // of the bounds' centre along the view
        const Material* material;
        MeshHandle mesh;
        Mat4 model;
    };
    /// One instanced draw: opaque_[begin, end) share material and mesh, nearest first.
    struct OpaqueBatch {
        float depth;  // of its nearest item
        std::uint32_t begin, end;
    };
    struct BlendedItem {
        float distance;
        const Material* material;
        MeshHandle mesh;
        Mat4 model;
    };

    void drawFrame(bool present);
    PassLighting sceneLighting() const;
    void drawCamera(Camera& camera, PassLighting lighting);
    void collectMeshes(const Camera& camera, const Frustum& frustum, const CameraView& view,
                       const PassLighting& lighting);
    /// The mesh to draw for `mesh` at this size: with per-vertex lighting, a large box that a
    /// point light reaches is drawn as one with its faces cut into cells of vertexLightCell_, so
    /// that the light's pool falls on vertices.
    const Mesh& litMesh(const Mesh& mesh, Vec3 scale, Vec3 centre, float radius,
                        const PassLighting& lighting);
    /// Draws the sun's depth map for this view and tells the lit pass how to read it.
    void drawShadowMap(const Camera& camera, const CameraView& view, float distance,
                       PassLighting& lighting);
    void drawOpaque();
    void drawBlended();
    void drawEffects(const Camera& camera, const CameraView& view);
    SurfaceParams surfaceOf(const Material& material);
    MeshHandle handleOf(const Mesh& mesh);
    bool writeScreenshot(const std::filesystem::path& path);

    World& world_;
    std::unique_ptr<RenderDevice> device_;
    const Screen& screen_;
    RenderRegistry registry_;
    std::vector<UiDrawSource*> uiSources_;
    std::map<const Camera*, TextureId> targets_;
    std::shared_ptr<Material> defaultMaterial_;

    // Scratch lists kept between frames so that a steady frame does not allocate.
    std::vector<Camera*> cameras_;
    std::vector<OpaqueItem> opaque_;
    std::vector<OpaqueBatch> batches_;
    std::vector<BlendedItem> blended_;
    struct CasterItem {
        MeshHandle mesh;
        Mat4 model;
    };
    std::vector<CasterItem> casters_;
    std::vector<Mat4> models_;
    std::vector<UiVertex> effectVertices_;
    std::vector<UiVertex> particleVertices_;
    std::vector<UiVertex> additiveVertices_;
    TextureId softDot_ = 0;  // round fading sprite for particles
    std::vector<std::uint8_t> pixels_;

    ShadowQuality shadowQuality_ = ShadowQuality::Off;
    LightingQuality lightingQuality_ = LightingQuality::Pixel;
    float vertexLightCell_ = 1.5f;
    std::map<std::array<int, 3>, std::unique_ptr<Mesh>> gridBoxes_;  // by cells along x, y, z
    std::int64_t framesRendered_ = 0;
    struct PendingShot {
        std::filesystem::path path;
        std::int64_t frame;
    };
    std::optional<PendingShot> shot_;
};

}  // namespace eng
