/*
 * Draws a frame by running the enabled cameras in depth order and then the screen UI. The lights
 * and fog are gathered once a frame; each camera takes its own copy, adds its shadow map and eye
 * position, culls the registered meshes, and draws opaque objects, sky, blended objects, effects
 * and camera UI in that order. Meshes and material textures are uploaded when a draw first needs
 * them. The item lists are members refilled for each pass, so one camera must finish before the
 * next begins. Releasing the device puts a null one in its place.
 */
#include "engine/render/renderer.h"

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/image_io.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_device.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/screen.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
/// A white disc whose alpha falls off towards the rim, so particles read as puffs, not squares.
TextureId makeSoftDot(RenderDevice& device) {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            // Alpha stays full out to half the radius, then falls in a straight line to 0 at the
            // rim. Pixel (27, 15) lies 0.72 from the centre, so fade is 0.28 and alpha 143.
            float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            rgba[std::size_t(y * kSize + x) * 4 + 3] = std::uint8_t(255 * std::min(1.f, 2 * fade));
        }
    return device.createTexture(kSize, kSize, rgba.data(), true);
}
}  // namespace

Renderer::Renderer(World& world, std::unique_ptr<RenderDevice> device, const Screen& screen)
    : world_(world),
      device_(std::move(device)),
      screen_(screen),
      defaultMaterial_(std::make_shared<Material>()) {
    // The device is used from here on, so the caller must pass a real object, never null.
    softDot_ = makeSoftDot(*device_);
    const RenderQuality quality = loadRenderQuality(world_.dataDir() / "settings.json");
    // "auto" settings depend on the renderer's name, which is why the device has to exist before
    // the quality is resolved.
    shadowQuality_ = resolveShadowQuality(quality.shadows, device_->rendererName());
    lightingQuality_ = resolveLightingQuality(quality.lighting, device_->rendererName());
    vertexLightCell_ = quality.vertexLightCell;
    if (device_->drawsPixels())
        log::info("renderer: shadows {}{}, lighting {}{}", shadowQualityName(shadowQuality_),
                  quality.shadows == ShadowSetting::Auto ? " (auto for this renderer)" : "",
                  lightingQualityName(lightingQuality_),
                  quality.lighting == LightingSetting::Auto ? " (auto for this renderer)" : "");
}

// Defined here, where RenderDevice and Mesh are complete types, as destroying them through
// unique_ptr requires.
Renderer::~Renderer() = default;

void Renderer::releaseDevice() {
    // The assignment destroys the old device at once, while the renderer lives on and can still be
    // called.
    device_ = std::make_unique<NullDevice>();
    targets_.clear();
    // Handles of the old device mean nothing to the new one.
    for (MeshRenderer* r : registry_.all<MeshRenderer>())
        if (r->mesh) r->mesh->deviceHandle = 0;
    // Grid boxes belong to the renderer and not to a MeshRenderer, so the loop above does not
    // reach them.
    for (auto& [cells, mesh] : gridBoxes_)
        mesh->deviceHandle = 0;
    shot_.reset();
}

// Sources are borrowed pointers, drawn in the order they were added; adding one twice has no
// effect. A source must be removed before it is destroyed, and not from inside its own draw call,
// since that would change the list being walked.
void Renderer::addUiSource(UiDrawSource* source) {
    if (std::find(uiSources_.begin(), uiSources_.end(), source) == uiSources_.end())
        uiSources_.push_back(source);
}

void Renderer::removeUiSource(UiDrawSource* source) {
    std::erase(uiSources_, source);
}

// Creates the camera's texture on first use and returns the same id afterwards. The size is read
// only at creation, and a width or height below 1 becomes 1.
TextureId Renderer::cameraTexture(const Camera& camera) {
    auto it = targets_.find(&camera);
    if (it != targets_.end()) return it->second;
    TextureId id = device_->createRenderTarget(std::max(1, camera.targetWidth),
                                               std::max(1, camera.targetHeight));
    targets_.emplace(&camera, id);
    return id;
}

// Holds a single pending shot, so a second request replaces the first. `frame` is compared with
// framesRendered_ while that frame is being drawn.
void Renderer::requestScreenshot(std::filesystem::path path, std::int64_t frame) {
    shot_ = PendingShot{std::move(path), frame};
}

// Draws an extra frame that is not added to framesRendered_ and leaves a pending shot alone. The
// pixels are read before endFrame because they come from the back buffer, and endFrame runs even
// when writing fails, to close the frame that drawFrame began.
bool Renderer::renderScreenshot(const std::filesystem::path& path) {
    drawFrame(false);
    bool ok = writeScreenshot(path);
    device_->endFrame();
    return ok;
}

void Renderer::render() {
    // Counted before drawing, so that drawFrame compares a pending shot with the number of the
    // frame in progress.
    ++framesRendered_;
    drawFrame(true);
}

// With `present` false the frame is left open after the UI: the caller must read what it wants and
// then call endFrame itself.
void Renderer::drawFrame(bool present) {
    device_->beginFrame(screen_.width(), screen_.height());
    // Works on a copy because the registry keeps its cameras in the order they were enabled. Lower
    // depths draw first, so depths 0, -1, 0 become -1, 0, 0 with the two zeros in their old order.
    cameras_.assign(registry_.all<Camera>().begin(), registry_.all<Camera>().end());
    // Insertion sort: stable like std::stable_sort, without its scratch buffer; cameras are few.
    for (std::size_t k = 1; k < cameras_.size(); ++k)
        for (std::size_t m = k; m > 0 && cameras_[m]->depth < cameras_[m - 1]->depth; --m)
            std::swap(cameras_[m], cameras_[m - 1]);
    const PassLighting lighting = sceneLighting();
    for (Camera* camera : cameras_)
        if (camera->isActiveAndEnabled()) drawCamera(*camera, lighting);
    device_->beginOverlay();
    for (UiDrawSource* source : uiSources_)
        source->drawScreen(*this, screen_.width(), screen_.height());
    if (!present) return;
    if (shot_ && shot_->frame == framesRendered_) {
        writeScreenshot(shot_->path);
        shot_.reset();
    }
    device_->endFrame();
}

namespace {
// Rounds both edges and takes the size from their difference, so rectangles that share an edge
// still meet. A left half ending at 640.5 and a right half starting there both use pixel 641, with
// no gap or overlap.
PixelRect roundRect(const ScreenRect& r) {
    int x = int(r.x + 0.5f), y = int(r.y + 0.5f);
    return {x, y, int(r.x + r.width + 0.5f) - x, int(r.y + r.height + 0.5f) - y};
}

// The first enabled settings component wins. The fallback is static so that the returned reference
// stays valid after the call.
const RenderSettings& activeSettings(const RenderRegistry& registry) {
    for (const RenderSettings* s : registry.all<RenderSettings>())
        if (s->isActiveAndEnabled()) return *s;
    static const RenderSettings kDefaults;
    return kDefaults;
}
}  // namespace

PassLighting Renderer::sceneLighting() const {
    PassLighting l;
    const RenderSettings* settings = &activeSettings(registry_);
    l.ambient = settings->ambientLight;
    l.exposure = std::max(settings->exposure, 0.f);
    l.fog = settings->fog;
    l.fogColor = settings->fogColor;
    l.fogStart = settings->fogStart;
    // Keeps the fog range above zero even when the settings are reversed: a start of 50 with an
    // end of 20 gives an end of 50.01.
    l.fogEnd = std::max(settings->fogStart + 0.01f, settings->fogEnd);
    l.perVertex = lightingQuality_ == LightingQuality::Vertex;
    bool haveSun = false;
    for (const Light* light : registry_.all<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        Color c = light->color;
        Vec4 rgb(c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1);
        if (light->type == LightType::Directional) {
            if (haveSun) continue;  // one directional light; the first enabled one wins
            haveSun = true;
            l.sun = true;
            l.lightDirection = glm::normalize(light->transform().forward());
            l.lightColor = {rgb.x, rgb.y, rgb.z, 1};
        } else if (l.pointCount < kMaxPointLights) {
            l.pointPositionRange[l.pointCount] = Vec4(light->transform().position(), light->range);
            l.pointColor[l.pointCount] = rgb;
            ++l.pointCount;
        }
    }
    return l;
}

// `lighting` is taken by value on purpose: the fog colour, eye and shadow values set here must not
// leak into the next camera.
void Renderer::drawCamera(Camera& camera, PassLighting lighting) {
    const CameraView view = camera.view();
    PassSetup pass;
    pass.target = camera.rendersToTexture() ? cameraTexture(camera) : 0;
    pass.viewport = roundRect(camera.pixelRect());
    if (pass.viewport.width <= 0 || pass.viewport.height <= 0) return;
    pass.clearColor =
        camera.clearFlags == CameraClear::Skybox || camera.clearFlags == CameraClear::SolidColor;
    // Depth is cleared for every flag except Nothing, so a camera that keeps the colour can still
    // draw over the earlier image without being hidden by its depths.
    pass.clearDepth = camera.clearFlags != CameraClear::Nothing;
    pass.sky = camera.clearFlags == CameraClear::Skybox;
    pass.background = camera.backgroundColor;
    const RenderSettings& settings = activeSettings(registry_);
    pass.skyTop = settings.skyTop;
    pass.skyHorizon = settings.skyHorizon;
    pass.skyBottom = settings.skyBottom;
    pass.skyLook.sun = lighting.sun && settings.sunSize > 0;
    // The light's direction is the way it travels, while the sky wants the direction towards the
    // sun, hence the minus sign.
    pass.skyLook.sunDirection = -lighting.lightDirection;
    pass.skyLook.sunColor = lighting.lightColor;
    pass.skyLook.sunSize = settings.sunSize;
    pass.skyLook.cloudCover = std::clamp(settings.cloudCover, 0.f, 1.f);
    pass.skyLook.cloudColor = settings.cloudColor;
    // Fog that ends in the sky's own horizon colour lets the far ground melt into the sky.
    if (pass.sky) lighting.fogColor = settings.skyHorizon;
    pass.viewProjection = projection::viewProjection(view);
    pass.inverseViewProjection = glm::inverse(pass.viewProjection);
    pass.eye = view.position;
    lighting.eye = view.position;
    // Must come before beginPass, which ends the shadow pass and receives the shadow values filled
    // in here. Cameras that render to a texture go without shadows.
    if (pass.target == 0) drawShadowMap(camera, view, settings.shadowDistance, lighting);
    device_->beginPass(pass, lighting);

    collectMeshes(camera, Frustum(pass.viewProjection), view, lighting);
    drawOpaque();
    // After the opaque objects, so that the sky is only shaded where nothing covers it.
    if (pass.sky) device_->drawSky();
    // Blended objects follow the sky so that it shows through them.
    drawBlended();
    drawEffects(camera, view);
    for (UiDrawSource* source : uiSources_)
        source->drawInCamera(*this, camera, pass.viewProjection);
}

// Fills opaque_ and blended_ with the meshes this camera can see. Objects without a material get
// the default one, so each item's material pointer is valid when drawn.
void Renderer::collectMeshes(const Camera& camera, const Frustum& frustum, const CameraView& view,
                             const PassLighting& lighting) {
    const Vec3 eye = view.position;
    const Vec3 forward = view.rotation * Vec3(0, 0, 1);
    opaque_.clear();
    blended_.clear();
    for (MeshRenderer* r : registry_.all<MeshRenderer>()) {
        const Mesh* mesh = r->mesh.get();
        if (!mesh || !r->isActiveAndEnabled() || !camera.seesLayer(r->gameObject().layer()))
            continue;
        const Material* material =
            r->sharedMaterial() ? r->sharedMaterial() : defaultMaterial_.get();
        const Mat4& model = r->transform().localToWorldMatrix();
        const Vec3 centre = Vec3(model * Vec4(0.5f * (mesh->boundsMin + mesh->boundsMax), 1));
        const Vec3 scale = glm::abs(r->transform().lossyScale());
        // The largest axis scales the radius so that the sphere still encloses a stretched mesh:
        // radius 1 at scale (1, 4, 2) becomes 4. The absolute value above handles mirrored
        // objects.
        const float radius = mesh->boundingRadius() * std::max({scale.x, scale.y, scale.z});
        if (!frustum.mayContain(centre, radius)) continue;
        if (lighting.perVertex && !material->unlit)
            mesh = &litMesh(*mesh, scale, centre, radius, lighting);
        if (material->blended()) {
            // Blended items sort by the distance from the eye to the object's origin, opaque ones
            // by the depth of their bounds' centre along the view direction.
            float distance = glm::length(Vec3(model[3]) - eye);
            blended_.push_back({distance, material, handleOf(*mesh), model});
        } else {
            opaque_.push_back({glm::dot(centre - eye, forward), material, handleOf(*mesh), model});
        }
    }
}

// Swaps a plain box for a finely cut one when a point light reaches it, since lighting worked out
// only at the corners of a large face would miss a light near its middle. The surface is the same,
// so the culling done before remains valid.
const Mesh& Renderer::litMesh(const Mesh& mesh, Vec3 scale, Vec3 centre, float radius,
                              const PassLighting& lighting) {
    if (mesh.name != "Box" || lighting.pointCount == 0) return mesh;
    // The box is one unit wide, so its scale is its size in metres. With cells of 1.5, a scale of
    // (10, 0.5, 3) gives 7, 1 and 2 cells.
    const Vec3 count = glm::ceil(scale / vertexLightCell_);
    if (std::max({count.x, count.y, count.z}) <= 1) return mesh;
    bool reached = false;
    for (int i = 0; i < lighting.pointCount && !reached; ++i) {
        const Vec4& light = lighting.pointPositionRange[i];
        // The light's range and the box's bounding sphere must overlap; a box out of reach keeps
        // the cheap mesh.
        reached = glm::length(Vec3(light) - centre) < light.w + radius;
    }
    if (!reached) return mesh;
    // Bounded so that a huge box costs thousands of vertices, not millions.
    constexpr float kMaxCells = 64;
    // The limit is applied before the conversion to int, so a huge scale cannot overflow it. A 200
    // metre side asks for 134 cells and gets 64.
    const std::array<int, 3> cells{int(std::min(count.x, kMaxCells)),
                                   int(std::min(count.y, kMaxCells)),
                                   int(std::min(count.z, kMaxCells))};
    // Boxes with equal cell counts share one mesh and one device handle, which lets drawOpaque put
    // them in the same batch.
    std::unique_ptr<Mesh>& grid = gridBoxes_[cells];
    if (!grid) grid = std::make_unique<Mesh>(shapes::gridBox({cells[0], cells[1], cells[2]}));
    return *grid;
}

void Renderer::drawShadowMap(const Camera& camera, const CameraView& view, float distance,
                             PassLighting& lighting) {
    // Cleared first, so each early return below leaves the pass marked as having no shadows.
    lighting.shadowQuality = 0;
    if (shadowQuality_ == ShadowQuality::Off || !lighting.sun || !(distance > 0)) return;
    const int size = shadowMapSize(shadowQuality_);
    const ShadowFit fit = fitShadow(view, lighting.lightDirection, distance, size);
    if (!device_->beginShadowPass(fit.lightViewProjection, size)) return;
    casters_.clear();
    // Culls against the light's volume instead of the camera's, because an object out of view can
    // still cast a shadow into it.
    const Frustum frustum(fit.lightViewProjection);
    for (MeshRenderer* r : registry_.all<MeshRenderer>()) {
        const Mesh* mesh = r->mesh.get();
        if (!mesh || !r->isActiveAndEnabled() || !camera.seesLayer(r->gameObject().layer()))
            continue;
        const Material* material = r->sharedMaterial();
        // See-through and unlit things (glass, glows, labels) cast no shadow.
        if (material && (material->blended() || material->unlit)) continue;
        const Mat4& model = r->transform().localToWorldMatrix();
        const Vec3 centre = Vec3(model * Vec4(0.5f * (mesh->boundsMin + mesh->boundsMax), 1));
        const Vec3 scale = glm::abs(r->transform().lossyScale());
        if (frustum.mayContain(centre,
                               mesh->boundingRadius() * std::max({scale.x, scale.y, scale.z})))
            casters_.push_back({handleOf(*mesh), model});
    }
    // Sorting brings equal meshes together so that each run becomes one call: handles 5, 2, 5 give
    // one draw of mesh 2 and one of two copies of mesh 5. Materials play no part in a depth map.
    std::sort(casters_.begin(), casters_.end(),
              [](const CasterItem& a, const CasterItem& b) { return a.mesh < b.mesh; });
    for (std::size_t i = 0; i < casters_.size();) {
        std::size_t end = i;
        models_.clear();
        while (end < casters_.size() && casters_[end].mesh == casters_[i].mesh)
            models_.push_back(casters_[end++].model);
        device_->drawShadowCasters(casters_[i].mesh, models_.data(), models_.size());
        i = end;
    }
    lighting.shadowQuality = shadowQuality_ == ShadowQuality::High ? 2 : 1;
    // Applied right to left: world to the light's clip space, then to texture space.
    lighting.shadowMatrix = clipToTexture() * fit.lightViewProjection;
    // Sliding the lookup a texel and a half off the surface keeps a surface from shadowing
    // itself (acne) without the offset that would lift shadows off their casters.
    lighting.shadowNormalOffset = 1.5f * fit.texel;
    // Shadows fade over the last fifth of their distance: for 50 metres, from 40 to 50.
    lighting.shadowFadeStart = 0.8f * distance;
    lighting.shadowFadeEnd = distance;
    lighting.shadowTexel = 1.0f / float(size);
}

void Renderer::drawOpaque() {
    // Grouping by material, then mesh, turns the opaque objects into a few instanced draws,
    // each near to far inside. The draws then go nearest first: on a software rasteriser the
    // pixel shader is most of a frame, and every pixel a nearer draw has covered is one the
    // depth test turns away before shading. All draws share the pass's one program, so the
    // order changes only per-draw uniforms.
    std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        // Comparing addresses only serves to bring equal materials together; which material comes
        // first has no meaning.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    batches_.clear();
    for (std::size_t i = 0; i < opaque_.size();) {
        std::size_t end = i + 1;
        while (end < opaque_.size() && opaque_[end].material == opaque_[i].material &&
               opaque_[end].mesh == opaque_[i].mesh)
            ++end;
        // The first item of a run is its nearest, so its depth stands for the batch. Rocks at 5
        // and 40 are both drawn before a wall at 12. The indices point into opaque_, which must
        // not change until the batches are drawn.
        batches_.push_back({opaque_[i].depth, std::uint32_t(i), std::uint32_t(end)});
        i = end;
    }
    std::sort(batches_.begin(), batches_.end(),
              [](const OpaqueBatch& a, const OpaqueBatch& b) { return a.depth < b.depth; });
    for (const OpaqueBatch& batch : batches_) {
        models_.clear();
        for (std::uint32_t k = batch.begin; k < batch.end; ++k)
            models_.push_back(opaque_[k].model);
        const OpaqueItem& first = opaque_[batch.begin];
        device_->drawMeshes(first.mesh, surfaceOf(*first.material), models_.data(), models_.size());
    }
}

// Draws farthest first, one object per call: blending depends on the order, so items cannot be
// grouped by mesh as the opaque ones are.
void Renderer::drawBlended() {
    std::sort(blended_.begin(), blended_.end(),
              [](const BlendedItem& a, const BlendedItem& b) { return a.distance > b.distance; });
    for (const BlendedItem& item : blended_)
        device_->drawMeshes(item.mesh, surfaceOf(*item.material), &item.model, 1);
}

// Gathers the visible trails and particles into three lists, one for each combination of texture
// and blend mode, so each kind costs at most one draw. Trails use texture 0 and particles the soft
// dot.
void Renderer::drawEffects(const Camera& camera, const CameraView& view) {
    effectVertices_.clear();
    particleVertices_.clear();
    additiveVertices_.clear();
    for (const TrailRenderer* t : registry_.all<TrailRenderer>())
        if (t->isActiveAndEnabled() && camera.seesLayer(t->gameObject().layer()))
            t->appendVertices(view, effectVertices_);
    for (const ParticleEmitter* p : registry_.all<ParticleEmitter>())
        if (p->isActiveAndEnabled() && camera.seesLayer(p->gameObject().layer()))
            p->appendVertices(view, p->additive ? additiveVertices_ : particleVertices_);
    if (!effectVertices_.empty())
        device_->drawEffect(effectVertices_.data(), effectVertices_.size(), 0, false);
    if (!particleVertices_.empty())
        device_->drawEffect(particleVertices_.data(), particleVertices_.size(), softDot_, false);
    if (!additiveVertices_.empty())
        device_->drawEffect(additiveVertices_.data(), additiveVertices_.size(), softDot_, true);
}

SurfaceParams Renderer::surfaceOf(const Material& m) {
    if (!m.textureResolved) {
        // Marked before loading, so a texture that cannot be read is tried and reported once
        // instead of on every draw.
        m.textureResolved = true;
        if (!m.texture.empty() && device_->drawsPixels()) {
            std::filesystem::path file = world_.dataDir() / "textures" / m.texture;
            Image image;
            if (loadImage(file, image))
                m.textureHandle =
                    device_->createTexture(image.width, image.height, image.rgba.data(), true);
            else
                log::warn("material {}: cannot read the texture {}; drawing it untextured", m.name,
                          file.string());
        }
    }
    // The values follow the field order of SurfaceParams. The last two are both bool, so swapping
    // them would still compile.
    return {m.color, m.emissive, m.textureHandle, m.unlit, m.blended()};
}

// A handle of 0 means not uploaded yet. The handle is kept on the mesh itself, so all objects
// sharing the mesh share one upload, and setting it to 0 forces a new one.
MeshHandle Renderer::handleOf(const Mesh& mesh) {
    if (mesh.deviceHandle == 0) mesh.deviceHandle = device_->uploadMesh(mesh);
    return mesh.deviceHandle;
}

// Must run between drawing and endFrame. Having no pixels is only a warning, as in a headless run,
// while a failed write is an error; both return false.
bool Renderer::writeScreenshot(const std::filesystem::path& path) {
    int w = 0, h = 0;
    if (!device_->readPixels(pixels_, w, h)) {
        log::warn("screenshot {}: this run has no pixels to read (headless?); nothing written",
                  path.string());
        return false;
    }
    if (!writePngBottomUp(path, w, h, pixels_)) {
        log::error("screenshot {}: could not write the file", path.string());
        return false;
    }
    log::info("screenshot written: {} ({}x{}, frame {})", path.string(), w, h, framesRendered_);
    return true;
}

// UI sources are handed the renderer itself, so these calls pass on to whichever device is
// current.
TextureId Renderer::createTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    return device_->createTexture(width, height, rgba, smooth);
}
void Renderer::updateTexture(TextureId id, int x, int y, int width, int height,
                             const std::uint8_t* rgba) {
    device_->updateTexture(id, x, y, width, height, rgba);
}
void Renderer::destroyTexture(TextureId id) {
    device_->destroyTexture(id);
}
// Nothing is queued here: the triangles go straight to the device and land in the camera pass or
// overlay that is open at the time.
void Renderer::drawTriangles(const UiVertex* vertices, std::size_t vertexCount, TextureId texture,
                             const Mat4& transform, const PixelRect* scissor, bool depthTest) {
    device_->drawTriangles(vertices, vertexCount, texture, transform, scissor, depthTest);
}

}  // namespace eng
