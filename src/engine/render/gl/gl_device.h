// GlDevice: the OpenGL 3.3 core render device (needs a current context; loads through epoxy).
#pragma once

#include "engine/render/gl/gl_program.h"
#include "engine/render/render_device.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::gl {

class GlDevice final : public RenderDevice {
public:
    /// `present` shows the back buffer (the window's swap). Null with `error` set when the
    /// context cannot run our shaders.
    static std::unique_ptr<GlDevice> create(std::function<void()> present, std::string& error);
    ~GlDevice() override;

    bool drawsPixels() const override { return true; }
    const std::string& rendererName() const override { return rendererName_; }
    MeshHandle uploadMesh(const Mesh& mesh) override;
    TextureId createRenderTarget(int width, int height) override;
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool smooth) override;
    void updateTexture(TextureId id, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;
    void destroyTexture(TextureId id) override;

    void beginFrame(int width, int height) override;
    void beginPass(const PassSetup& pass, const PassLighting& lighting) override;
    void drawMeshes(MeshHandle mesh, const SurfaceParams& surface, const Mat4* models,
                    std::size_t count) override;
    bool beginShadowPass(const Mat4& lightViewProjection, int size) override;
    void drawShadowCasters(MeshHandle mesh, const Mat4* models, std::size_t count) override;
    void drawEffect(const UiVertex* vertices, std::size_t count, TextureId texture,
                    bool additive) override;
    void beginOverlay() override;
    void drawTriangles(const UiVertex* vertices, std::size_t count, TextureId texture,
                       const Mat4& transform, const PixelRect* scissor, bool depthTest) override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void endFrame() override;

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Target {
        GLuint framebuffer = 0, depth = 0;
        int width = 0, height = 0;
    };

    explicit GlDevice(std::function<void()> present);
    bool init(std::string& error);
    void drawSky() override;
    /// The lit program for this pass and surface, current, with the pass's lighting set.
    GLuint textureObject(TextureId id) const;
    /// Copies the vertices into the frame's sprite buffer; returns the first one's index.
    GLint streamSprites(const UiVertex* vertices, std::size_t count);
    void bindInstances(const Mat4* models, std::size_t count);

    std::function<void()> present_;
    std::string rendererName_;
    GlProgram skyProgram_, spriteProgram_, shadowProgram_;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    bool shadowPassOpen_ = false;
    std::vector<GpuMesh> meshes_;
    std::vector<GLuint> textures_;  // by TextureId; 0 is the white texture
    std::vector<TextureId> freeTextures_;
    std::map<TextureId, Target> targets_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0, instanceCursor_ = 0;
    GLuint spriteVao_ = 0, spriteBuffer_ = 0;
    std::size_t spriteCapacity_ = 0, spriteCursor_ = 0;
    int width_ = 0, height_ = 0;
    Mat4 passViewProjection_{1.0f};
    PassSetup pass_;
    struct Instance {
        Mat4 model;
        Vec3 normal[3];  // columns of the inverse transpose of the model's 3x3 part
    };
    std::vector<Instance> instances_;
    PixelRect passViewport_;
    struct MeshUniforms {
        GLint viewProjection, color, emissive, texture, unlit, lightDirection, lightColor, ambient,
            fog, fogColor, fogRange, pointPositionRange, pointColor, eye, exposure, shadowMap,
            shadowMatrix, shadowParams;
    };
    /// The lit mesh program for one number of point lights, shadow quality, texturing and
    /// lighting tier, built on first use.
    struct MeshVariant {
        std::unique_ptr<GlProgram> program;
        MeshUniforms u{};
        std::uint64_t litPass = 0;  // the pass whose lighting its uniforms hold
        bool failed = false;        // did not build; not tried again
    };
    MeshVariant* meshVariant(int pointLights, int shadows, bool textured, bool perVertex,
                             std::string& error);
    /// The lit program for this pass and surface, made current, with the pass's lighting set.
    const MeshUniforms& useMeshProgram(bool textured);
    void setLighting(const MeshUniforms& u, const PassLighting& lighting);
    static constexpr int kShadowVariants = 3;
    std::array<MeshVariant, (kMaxPointLights + 1) * kShadowVariants * 2 * 2> meshVariants_;
    /// Makes (or resizes) the depth texture the sun's shadow map is drawn into.
    bool ensureShadowMap(int size);
    static constexpr std::size_t kFramesAhead = 1;
    static constexpr GLuint64 kFrameWaitNs = 1'000'000'000;
    std::array<GLsync, kFramesAhead> frameFences_{};  // of the last frames presented
    std::size_t frameSlot_ = 0;                       // the oldest of them
    PassLighting lighting_;
    std::uint64_t passSerial_ = 0;
};

}  // namespace eng::gl
