// NullDevice: a render device that draws nothing and records what it was asked, for headless
// runs and tests.
#pragma once

#include "engine/render/render_device.h"

#include <string>
#include <vector>

namespace eng {

class NullDevice final : public RenderDevice {
public:
    /// One drawMeshes call of the current frame.
    struct Batch {
        MeshHandle mesh;
        SurfaceParams surface;
        std::size_t count;
        Vec3 firstPosition;  // translation of the first model matrix
    };
    /// What the current (or last finished) frame asked for.
    struct FrameLog {
        std::vector<PassSetup> passes;
        std::vector<PassLighting> lighting;  // one per pass
        std::vector<Batch> batches;
        std::size_t effectVertices = 0;
        int skies = 0;
        std::size_t uiVertices = 0;
        std::vector<Mat4> shadowPasses;  // the light view-projection of each
        std::size_t shadowCasters = 0;   // model matrices drawn into shadow maps
    };

    bool drawsPixels() const override { return false; }
    const std::string& rendererName() const override { return name_; }
    /// Stands in for a GL context's renderer string.
    void setRendererName(std::string name) { name_ = std::move(name); }
    MeshHandle uploadMesh(const Mesh&) override { return ++meshCount_; }
    TextureId createRenderTarget(int, int) override { return ++textureCount_; }
    TextureId createTexture(int, int, const std::uint8_t*, bool) override {
        return ++textureCount_;
    }
    void updateTexture(TextureId, int, int, int, int, const std::uint8_t*) override {}
    void destroyTexture(TextureId) override {}

    void beginFrame(int, int) override;
    void beginPass(const PassSetup& pass, const PassLighting& lighting) override {
        log_.passes.push_back(pass);
        log_.lighting.push_back(lighting);
    }
    void drawMeshes(MeshHandle mesh, const SurfaceParams& surface, const Mat4* models,
                    std::size_t count) override;
    bool beginShadowPass(const Mat4& lightViewProjection, int) override {
        log_.shadowPasses.push_back(lightViewProjection);
        return true;
    }
    void drawShadowCasters(MeshHandle, const Mat4*, std::size_t count) override {
        log_.shadowCasters += count;
    }
    void drawEffect(const UiVertex*, std::size_t count, TextureId, bool) override {
        log_.effectVertices += count;
    }
    void drawTriangles(const UiVertex*, std::size_t count, TextureId, const Mat4&, const PixelRect*,
                       bool) override {
        log_.uiVertices += count;
    }
    void beginOverlay() override {}
    void drawSky() override { ++log_.skies; }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void endFrame() override { ++frames_; }

    const FrameLog& frame() const { return log_; }
    int frames() const { return frames_; }
    MeshHandle uploadedMeshes() const { return meshCount_; }

private:
    FrameLog log_;
    std::string name_;
    MeshHandle meshCount_ = 0;
    TextureId textureCount_ = 0;
    int frames_ = 0;
};

}  // namespace eng
