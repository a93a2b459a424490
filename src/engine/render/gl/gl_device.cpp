/*
 * Draws shadows, sky, meshes, effects and 2D triangles with OpenGL 3.3. A frame runs from
 * beginFrame, which rewinds the streaming buffers, through an optional shadow pass, then beginPass
 * and its draws for each view, then beginOverlay, to endFrame, which presents and paces. beginPass
 * stores the pass and its lighting for the draws that follow; mesh programs are picked per draw
 * and lit once per pass. The methods share one GL state, so a draw that changes culling or depth
 * writes sets them back before it returns. Callers hold positions in meshes_ and textures_, not GL
 * names.
 */
#include "engine/render/gl/gl_device.h"

#include "base/log.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/mesh.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng::gl {

namespace {
// The interleaved layout of a mesh's vertex buffer. uploadMesh takes stride and offsets from this
// struct, so reordering fields is harmless, but changing a field's type also needs its
// glVertexAttribPointer call changed.
struct MeshVertex {
    Vec3 position, normal;
    Vec2 uv;
};
// Slots 0 to 2 belong to MeshVertex. A mat4 takes four slots and a mat3 three, so the per-instance
// data fills 3 to 9; the shader sources have to use the same numbers.
constexpr GLuint kModelAttribute = 3;   // 3..6: one column each
constexpr GLuint kNormalAttribute = 7;  // 7..9
}  // namespace

// The constructor makes no GL calls, so everything that can fail is in init. On failure the
// half-built device is destroyed here and error holds the reason.
std::unique_ptr<GlDevice> GlDevice::create(std::function<void()> present, std::string& error) {
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(present)));
    if (!device->init(error)) return nullptr;
    return device;
}

GlDevice::GlDevice(std::function<void()> present) : present_(std::move(present)) {}

// The GL context must still be current here. The glDelete calls for buffers, textures,
// framebuffers and vertex arrays ignore the name 0, so objects that do not exist need no test. A
// render target's colour texture is deleted with textures_, which is why the targets_ loop frees
// only framebuffer and depth.
GlDevice::~GlDevice() {
    for (const GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [id, t] : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &spriteBuffer_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    for (GLsync f : frameFences_)
        if (f) glDeleteSync(f);
}

bool GlDevice::init(std::string& error) {
    // epoxy packs the version as major * 10 + minor: 3.3 is 33, and 21 is reported as 2.1.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // The programs every screen draws with are built now, so that a driver that cannot build
    // them fails here; the sky and the shadow map wait for the first pass that has them (a
    // menu has neither, and the shadow map is off on software GL).
    std::string what;
    // With all arguments zero or false this builds entry 0 of meshVariants_, which useMeshProgram
    // falls back on when another variant fails. The comma in the return assigns error first and
    // then yields false.
    if (!meshVariant(0, 0, false, false, what)) return error = "mesh shader: " + what, false;
    if (!spriteProgram_.build(kSpriteVertex, kSpriteFragment, what))
        return error = "sprite shader: " + what, false;
    skyProgram_.buildOnFirstUse("sky", kSkyVertex, kSkyFragment);
    shadowProgram_.buildOnFirstUse("shadow", kShadowVertex, kShadowFragment);

    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    // The vertex array records the buffer and layout set below, so streamSprites only has to bind
    // it again. Refilling the buffer, even with a new store, leaves the recorded layout valid
    // because the buffer's name stays the same.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, u));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, r));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Slot 0 is reserved for a single white texel. textureObject returns it for unknown or
    // destroyed ids, and updateTexture and destroyTexture refuse id 0, so it stays white for the
    // device's life.
    textures_.push_back(0);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    textures_[0] = t;
    if (const GLubyte* name = glGetString(GL_RENDERER))
        rendererName_ = reinterpret_cast<const char*>(name);
    const GLubyte* version = glGetString(GL_VERSION);
    log::info("renderer: {} ({})", rendererName_,
              version ? reinterpret_cast<const char*>(version) : "unknown version");
    return true;
}

// Finds or builds the program for one combination of features. A failed build is remembered, so
// the costly compile is not tried again on each draw; error is filled only by the attempt that
// fails, and a later nullptr leaves it as it was.
GlDevice::MeshVariant* GlDevice::meshVariant(int pointLights, int shadows, bool textured,
                                             bool perVertex, std::string& error) {
    pointLights = std::clamp(pointLights, 0, kMaxPointLights);
    shadows = std::clamp(shadows, 0, kShadowVariants - 1);
    // The four choices are packed as digits of one number. No lights, no shadows, textured and
    // per-vertex gives ((0 + 0) * 2 + 1) * 2 + 1 = 3, and no other combination lands there. The
    // clamps above keep the index within the packed range.
    MeshVariant& v = meshVariants_[std::size_t(
        ((pointLights * kShadowVariants + shadows) * 2 + (textured ? 1 : 0)) * 2 +
        (perVertex ? 1 : 0))];
    if (v.program) return &v;
    if (v.failed) return nullptr;  // reported when it failed
    auto program = std::make_unique<GlProgram>();
    const std::string vertex =
        perVertex ? meshVertexLitSource(pointLights, shadows, textured) : meshVertexSource(shadows);
    const std::string fragment = perVertex ? meshFragmentLitSource(pointLights, shadows, textured)
                                           : meshFragmentSource(pointLights, shadows, textured);
    if (!program->build(vertex.c_str(), fragment.c_str(), error)) {
        v.failed = true;
        return nullptr;
    }
    GLuint p = program->id();
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    // The order must match the fields of MeshUniforms, as the list is positional. A uniform that a
    // variant lacks gets location -1, which glUniform calls silently ignore, so setLighting can
    // set nearly everything without asking which variant it has.
    v.u = {at("uViewProjection"), at("uColor"),        at("uEmissive"),
           at("uTexture"),        at("uUnlit"),        at("uLightDirection"),
           at("uLightColor"),     at("uAmbient"),      at("uFog"),
           at("uFogColor"),       at("uFogRange"),     at("uPointPositionRange"),
           at("uPointColor"),     at("uEye"),          at("uExposure"),
           at("uShadowMap"),      at("uShadowMatrix"), at("uShadowParams")};
    v.program = std::move(program);
    return &v;
}

// Copies the mesh into GPU buffers that stay until the destructor. positions sets the vertex
// count; a vertex without a normal gets straight up, and one without a uv gets (0, 0).
MeshHandle GlDevice::uploadMesh(const Mesh& mesh) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0),
                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0)};
    GpuMesh g;
    g.indexCount = GLsizei(mesh.indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertices);
    glGenBuffers(1, &g.indices);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, uv));
    // The index buffer binding is stored in the vertex array, so it has to be made while g.vao is
    // bound. The array is unbound first at the end, so later buffer bindings cannot alter it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Divisor 1 advances these attributes once per instance instead of once per vertex. They have
    // no pointer yet: bindInstances sets it before each draw, because the data's place in the
    // shared buffer changes.
    for (GLuint a = kModelAttribute; a < kNormalAttribute + 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    meshes_.push_back(g);
    // The handle is the index plus one, so the first mesh is 1 and 0 can mean no mesh. The draw
    // methods subtract the one again.
    return MeshHandle(meshes_.size());
}

// A null rgba allocates the storage without filling it, as createRenderTarget needs. There are no
// mipmaps, so the minifying filter must be one that does not ask for them, or the texture would be
// incomplete.
TextureId GlDevice::createTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Ids of destroyed textures are used again, last freed first, so textures_ does not grow with
    // churn. An id kept after destroyTexture may therefore come to name a different texture.
    if (!freeTextures_.empty()) {
        TextureId id = freeTextures_.back();
        freeTextures_.pop_back();
        textures_[id] = t;
        return id;
    }
    textures_.push_back(t);
    return TextureId(textures_.size() - 1);
}

void GlDevice::updateTexture(TextureId id, int x, int y, int width, int height,
                             const std::uint8_t* rgba) {
    GLuint t = textureObject(id);
    // textureObject answers an unknown or destroyed id with the white texture, so such an id does
    // reach the upload below; only id 0 itself is turned away here.
    if (!t || id == 0) return;
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlDevice::destroyTexture(TextureId id) {
    if (id == 0 || id >= textures_.size() || !textures_[id]) return;
    // A render target is destroyed through its texture id. Its framebuffer and depth buffer go
    // with it, and the entry must leave targets_ before the id is reused, or a plain texture would
    // be taken for a target.
    if (auto it = targets_.find(id); it != targets_.end()) {
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
    }
    glDeleteTextures(1, &textures_[id]);
    // The zero marks the slot as free, which makes a second destroyTexture of the same id return
    // early instead of putting the id in freeTextures_ twice.
    textures_[id] = 0;
    freeTextures_.push_back(id);
}

GLuint GlDevice::textureObject(TextureId id) const {
    return id < textures_.size() && textures_[id] ? textures_[id] : textures_[0];
}

// The colour side is an ordinary smooth texture, so the returned id works both as PassSetup's
// target and as a texture to draw with. Depth is a renderbuffer since it is not sampled. An
// incomplete framebuffer is logged, but the id is still returned.
TextureId GlDevice::createRenderTarget(int width, int height) {
    TextureId id = createTexture(width, height, nullptr, true);
    Target t{0, 0, width, height};
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[id], 0);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("renderer: a {}x{} render target is incomplete; it will stay blank", width,
                   height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targets_[id] = t;
    return id;
}

// Rewinding the cursors reuses the buffers' stores from the start. GL keeps the order of
// glBufferSubData and earlier draws, so last frame's draws still see their own data. The size
// given here is also what beginOverlay and readPixels work with.
void GlDevice::beginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    instanceCursor_ = 0;
    spriteCursor_ = 0;
}

// Opens a camera's pass and leaves GL in the state drawMeshes relies on: depth test on, back faces
// culled, clockwise fronts. It is also what ends a shadow pass.
void GlDevice::beginPass(const PassSetup& pass, const PassLighting& lighting) {
    if (shadowPassOpen_) {
        shadowPassOpen_ = false;
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
    }
    auto it = targets_.find(pass.target);
    // A target id not found in targets_ draws into the window's framebuffer, 0.
    glBindFramebuffer(GL_FRAMEBUFFER, it != targets_.end() ? it->second.framebuffer : 0);
    const PixelRect& v = pass.viewport;
    passViewport_ = v;
    passViewProjection_ = pass.viewProjection;
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);  // clears stay inside this camera's rectangle
    glScissor(v.x, v.y, v.width, v.height);
    // glClear obeys the scissor box and both write masks. The masks must be on before it, and the
    // shadow pass leaves colour writes off.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);
    pass_ = pass;
    // Each program used in this pass takes the lighting when it is first asked for.
    lighting_ = lighting;
    // The new serial makes each variant's litPass out of date, so useMeshProgram uploads the
    // lighting again on the variant's next use.
    ++passSerial_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the game's meshes are clockwise seen from the front
}

// Covers the viewport with one triangle when the pass has a sky. Depth is tested but not written,
// so the sky fills only what passes against the depth already there and hides nothing drawn later.
void GlDevice::drawSky() {
    if (!pass_.sky) return;
    const PassSetup& pass = pass_;
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.id());
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(pass.inverseViewProjection));
    glUniform3fv(skyProgram_.uniform("uEye"), 1, glm::value_ptr(pass.eye));
    glUniform3f(skyProgram_.uniform("uTop"), pass.skyTop.r, pass.skyTop.g, pass.skyTop.b);
    glUniform3f(skyProgram_.uniform("uHorizon"), pass.skyHorizon.r, pass.skyHorizon.g,
                pass.skyHorizon.b);
    glUniform3f(skyProgram_.uniform("uBottom"), pass.skyBottom.r, pass.skyBottom.g,
                pass.skyBottom.b);
    const SkyLook& look = pass.skyLook;
    glUniform3fv(skyProgram_.uniform("uSunDirection"), 1, glm::value_ptr(look.sunDirection));
    // Each channel is capped at 1, so a light brighter than that does not carry its intensity into
    // the sky's colours.
    glUniform3f(skyProgram_.uniform("uSunColor"), std::min(look.sunColor.r, 1.f),
                std::min(look.sunColor.g, 1.f), std::min(look.sunColor.b, 1.f));
    // A soft rim a fifth of the radius wide.
    const float radius = 0.5f * look.sunSize * math::kDeg2Rad;
    glUniform3f(skyProgram_.uniform("uSunDisc"), std::cos(radius * 1.2f), std::cos(radius * 0.8f),
                look.sun ? 1.f : 0.f);
    glUniform4f(skyProgram_.uniform("uClouds"), look.cloudColor.r, look.cloudColor.g,
                look.cloudColor.b, look.cloudCover);
    // The core profile draws nothing without a bound vertex array, even though this triangle has
    // no attributes.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Makes the right variant current and returns its uniform locations. Callers must do this before
// setting uniforms, since glUniform writes to the program in use.
const GlDevice::MeshUniforms& GlDevice::useMeshProgram(bool textured) {
    // Without a shadow map there is nothing to sample, so the variant without shadows is chosen
    // whatever quality was asked for.
    const int shadows = shadowTexture_ ? lighting_.shadowQuality : 0;
    std::string error;
    MeshVariant* v =
        meshVariant(lighting_.pointCount, shadows, textured, lighting_.perVertex, error);
    if (!v) {
        // error is empty when the variant had failed earlier, so a failure is logged once and not
        // on each draw.
        if (!error.empty())
            log::error(
                "renderer: the {} shader for {} point lights, shadows {}{} failed ({}); drawing "
                "without them",
                lighting_.perVertex ? "per-vertex" : "per-pixel", lighting_.pointCount, shadows,
                textured ? " and a texture" : "", error);
        v = &meshVariants_[0];  // built by init
    }
    glUseProgram(v->program->id());
    // Uniform values belong to a program and outlast a switch to another one. Several draws with
    // the same variant in one pass thus need the lighting only the first time.
    if (v->litPass != passSerial_) {
        setLighting(v->u, lighting_);
        v->litPass = passSerial_;
    }
    return v->u;
}

// Expects the program that u belongs to to be in use. It sets what stays the same for the whole
// pass; colour, emissive and unlit are set per draw by drawMeshes.
void GlDevice::setLighting(const MeshUniforms& u, const PassLighting& l) {
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(passViewProjection_));
    glUniform1i(u.texture, 0);
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(l.lightDirection));
    glUniform3f(u.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(u.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform1i(u.fog, l.fog ? 1 : 0);
    glUniform3f(u.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    // The shader multiplies where it would divide; the renderer keeps fogEnd past fogStart.
    const float fogSpan = std::max(l.fogEnd - l.fogStart, 0.01f);
    // With these, (fogEnd - d) / span becomes x - d * y. For fog from 20 to 100 the pair is (1.25,
    // 0.0125), giving 1 at distance 20 and 0 at 100. The floor of 0.01 keeps a span of zero from
    // dividing.
    glUniform2f(u.fogRange, l.fogEnd / fogSpan, 1 / fogSpan);
    Vec3 pointColors[kMaxPointLights];
    Vec4 pointPositions[kMaxPointLights];
    for (int i = 0; i < kMaxPointLights; ++i) {
        pointColors[i] = Vec3(l.pointColor[i]);
        const Vec4& p = l.pointPositionRange[i];
        // The range is sent as its reciprocal, so 10 becomes 0.1. The floor holds it at 1000 for
        // lights with range zero, including unused entries, where a plain division would give
        // infinity.
        pointPositions[i] = Vec4(Vec3(p), 1 / std::max(p.w, 0.001f));
    }
    glUniform4fv(u.pointPositionRange, kMaxPointLights, glm::value_ptr(pointPositions[0]));
    glUniform3fv(u.pointColor, kMaxPointLights, glm::value_ptr(pointColors[0]));
    glUniform3fv(u.eye, 1, glm::value_ptr(l.eye));
    glUniform1f(u.exposure, l.exposure);
    // A variant built without shadows has no such uniform, so its location is -1 and the rest does
    // not apply.
    if (u.shadowMap < 0) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 has to be active again, because the texture methods bind to whichever unit is active
    // and would otherwise replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u.shadowMap, 1);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
    glUniform4f(u.shadowParams, l.shadowNormalOffset, l.shadowFadeStart, l.shadowFadeEnd,
                l.shadowTexel);
}

// Makes the depth texture and its framebuffer on first use, and gives the same texture a new store
// when size changes. Returns false if the driver rejects the framebuffer.
bool GlDevice::ensureShadowMap(int size) {
    if (shadowTexture_ && shadowSize_ == size) return true;
    if (!shadowTexture_) {
        glGenTextures(1, &shadowTexture_);
        glGenFramebuffers(1, &shadowFramebuffer_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison gives a 2x2 filtered tap for the price of one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, and GL 3.3 counts a framebuffer incomplete if its draw or
    // read buffer names a missing one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("renderer: the {0}x{0} shadow map is incomplete; drawing without shadows", size);
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        glDeleteTextures(1, &shadowTexture_);
        // Zeroing the names makes useMeshProgram choose variants without shadows and lets the next
        // call start over.
        shadowFramebuffer_ = shadowTexture_ = 0;
        shadowSize_ = 0;
        return false;
    }
    shadowSize_ = size;
    return true;
}

// Returns false without opening a pass when there is no usable map. Once open, the pass lasts
// until beginPass, which undoes the culling, polygon offset and masks set here.
bool GlDevice::beginShadowPass(const Mat4& lightViewProjection, int size) {
    if (size <= 0 || !ensureShadowMap(size)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // The scissor box of an earlier pass would otherwise limit both the clear and the casters to
    // part of the map.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Only faces turned from the sun: the ground (which shadows nothing) costs no fill, and a
    // closed caster's depth is its far side, well behind any lit surface it could spoil.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    // Depth pushed back by the surface's slope: grazing faces get more, so the ground does not
    // shadow itself in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_.id());
    glUniformMatrix4fv(shadowProgram_.uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    shadowPassOpen_ = true;
    return true;
}

void GlDevice::drawShadowCasters(MeshHandle handle, const Mat4* models, std::size_t count) {
    if (!shadowPassOpen_ || handle == 0 || handle > meshes_.size() || count == 0) return;
    const GpuMesh& mesh = meshes_[handle - 1];
    glBindVertexArray(mesh.vao);
    bindInstances(models, count);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(count));
    glBindVertexArray(0);
}

// Streams one model matrix and one normal matrix per instance into the shared buffer and points
// the attributes at them. The mesh's vertex array must be bound already, since the pointers are
// recorded in it.
void GlDevice::bindInstances(const Mat4* models, std::size_t count) {
    instances_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched
        // by 2 along x has its normals scaled by 0.5 there.
        glm::mat3 n = glm::inverseTranspose(glm::mat3(models[i]));
        instances_[i] = {models[i], {n[0], n[1], n[2]}};
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // With capacity 1024 and the cursor at 1000, 50 more instances do not fit, so a new store of
    // 1024 is taken and they go to its start. Only a single batch above the capacity makes it
    // larger.
    if (instanceCursor_ + count > instanceCapacity_) {
        // Grow (or start over) with a fresh store; draws already issued keep the old one.
        instanceCapacity_ = std::max<std::size_t>({1024, count, instanceCapacity_});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
        instanceCursor_ = 0;
    }
    // Each batch lies behind the previous one, so data that issued draws still read is not
    // overwritten within the frame. The matrix columns are then addressed as separate vec4
    // attributes from this offset.
    const std::size_t offset = instanceCursor_ * sizeof(Instance);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(count * sizeof(Instance)),
                    instances_.data());
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(offset + c * sizeof(Vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(offset + offsetof(Instance, normal) + c * sizeof(Vec3)));
    instanceCursor_ += count;
}

// Draws count copies of a mesh in one call; an unknown handle or a count of zero draws nothing.
// Culling and the depth test are taken as they stand.
void GlDevice::drawMeshes(MeshHandle handle, const SurfaceParams& s, const Mat4* models,
                          std::size_t count) {
    if (handle == 0 || handle > meshes_.size() || count == 0) return;
    const GpuMesh& mesh = meshes_[handle - 1];
    // The program comes first, as it receives the uniforms below and its lighting may switch
    // texture units. A texture id that is not 0 but was destroyed still takes the textured variant
    // and samples the white texel.
    const MeshUniforms& u = useMeshProgram(s.texture != 0);
    glUniform4f(u.color, s.color.r, s.color.g, s.color.b, s.color.a);
    glUniform3f(u.emissive, s.emissive.r, s.emissive.g, s.emissive.b);
    glUniform1i(u.unlit, s.unlit ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureObject(s.texture));
    if (s.blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces test depth but do not write it, so what lies behind them can still be
        // drawn afterwards. That leaves the drawing order of blended meshes to the caller.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(mesh.vao);
    bindInstances(models, count);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(count));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Appends the vertices to the sprite buffer, leaves its vertex array bound, and returns the index
// of the first one for glDrawArrays.
GLint GlDevice::streamSprites(const UiVertex* vertices, std::size_t count) {
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    if (spriteCursor_ + count > spriteCapacity_) {
        // A fresh store only when this frame's vertices outgrow the buffer; draws already
        // issued keep the old one.
        spriteCapacity_ = std::max({std::size_t(4096), count, 2 * spriteCapacity_});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity_ * sizeof(UiVertex)), nullptr,
                     GL_STREAM_DRAW);
        spriteCursor_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(spriteCursor_ * sizeof(UiVertex)),
                    GLsizeiptr(count * sizeof(UiVertex)), vertices);
    auto first = GLint(spriteCursor_);
    spriteCursor_ += count;
    return first;
}

// Draws world-space triangles with the view-projection of the current pass. They are hidden by
// nearer geometry, write no depth and show both sides.
void GlDevice::drawEffect(const UiVertex* vertices, std::size_t count, TextureId texture,
                          bool additive) {
    if (count == 0) return;
    glUseProgram(spriteProgram_.id());
    glUniformMatrix4fv(spriteProgram_.uniform("uTransform"), 1, GL_FALSE,
                       glm::value_ptr(passViewProjection_));
    glUniform1i(spriteProgram_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureObject(texture));
    glEnable(GL_BLEND);
    // Additive only brightens: 0.5 at alpha 0.5 over 0.4 gives 0.25 + 0.4 = 0.65, whatever the
    // drawing order. Ordinary blending gives 0.25 + 0.2 = 0.45 and depends on the order.
    if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The arguments are evaluated before the draw is issued, so streamSprites has already bound
    // the vertex array and uploaded the data.
    glDrawArrays(GL_TRIANGLES, streamSprites(vertices, count), GLsizei(count));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Turns to the whole window for what is drawn over the cameras' pictures, clearing nothing.
// Setting passViewport_ matters to drawTriangles, which falls back on it as its scissor box.
void GlDevice::beginOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    passViewport_ = {0, 0, width_, height_};
    glViewport(0, 0, width_, height_);
    glScissor(0, 0, width_, height_);
}

// Draws triangles with a transform of the caller's own, in the order given unless depthTest is on.
// The depth test stays as set here; beginPass, drawSky and drawEffect switch it on for themselves.
void GlDevice::drawTriangles(const UiVertex* vertices, std::size_t count, TextureId texture,
                             const Mat4& transform, const PixelRect* scissor, bool depthTest) {
    if (count == 0) return;
    glUseProgram(spriteProgram_.id());
    glUniformMatrix4fv(spriteProgram_.uniform("uTransform"), 1, GL_FALSE,
                       glm::value_ptr(transform));
    glUniform1i(spriteProgram_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureObject(texture));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    // A caller's rectangle replaces the pass's box instead of being intersected with it, and is in
    // framebuffer pixels from the bottom-left. The pass's box is put back after the draw.
    if (scissor)
        glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
    else
        glScissor(passViewport_.x, passViewport_.y, passViewport_.width, passViewport_.height);
    glDrawArrays(GL_TRIANGLES, streamSprites(vertices, count), GLsizei(count));
    glBindVertexArray(0);
    glScissor(passViewport_.x, passViewport_.y, passViewport_.width, passViewport_.height);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Reads the window's back buffer, with the bottom row first. A swap leaves that buffer undefined,
// so call this before endFrame. With an empty window it returns false, having set width and height
// but not rgba.
bool GlDevice::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = width_;
    height = height_;
    if (width <= 0 || height <= 0) return false;
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Blending leaves partial alpha in the frame buffer; a screenshot is what the window shows.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

void GlDevice::endFrame() {
    // A swap flushes on a window surface but not on the offscreen driver's pbuffer, where the
    // frames' commands would pile up unrasterised until the next texture or buffer change
    // forced them all through at once (seconds in one frame with software GL).
    glFlush();
    if (present_) present_();
    // Software GL bins each frame into memory of its own until its threads have drawn it, and
    // nothing else keeps the loop from running frames ahead of them (the offscreen driver has
    // no vsync): each frame waits until the one kFramesAhead before it has been drawn. One
    // frame ahead still lets the game step and bin a frame while the last one is rasterised.
    GLsync& oldest = frameFences_[frameSlot_];
    if (oldest) {
        // The wait ends after kFrameWaitNs even if the frame is not done, so a stalled driver
        // slows the loop but does not hang it.
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    frameSlot_ = (frameSlot_ + 1) % frameFences_.size();
}

}  // namespace eng::gl
