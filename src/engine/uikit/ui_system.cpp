/*
 * Keeps the registered canvases and event systems and runs the interface through input, layout and
 * drawing. pollInput lays out and then lets the current event system process the pointers. Drawing
 * lays out at most once more per frame unless the window size changes, then rebuilds and submits
 * one canvas at a time through a single shared mesh builder. Root canvases are the entry points:
 * screen ones are drawn by drawScreen, world ones by drawInCamera.
 */
#include "engine/uikit/ui_system.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/layout.h"
#include "engine/uikit/ui_walk.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

UiSystem::UiSystem(World& world, const std::string& fontPath) : world_(world), textures_(font_) {
    // Text checks loaded() itself, so without a loaded font it measures zero and draws nothing.
    font_.load(fontPath);
}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a canvas twice has no effect, so it is not laid out or drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::addEventSystem(EventSystem& events) {
    if (std::find(eventSystems_.begin(), eventSystems_.end(), &events) == eventSystems_.end())
        eventSystems_.push_back(&events);
}

void UiSystem::removeEventSystem(EventSystem& events) {
    std::erase(eventSystems_, &events);
}

EventSystem* UiSystem::currentEventSystem() const {
    // The earliest one registered is current; removing it hands the role to the next.
    return eventSystems_.empty() ? nullptr : eventSystems_.front();
}

void UiSystem::screenCanvasesInOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : canvases_)
        if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay && c->isRoot()) out.push_back(c);
    // The stable sort keeps registration order among equals: A, B and C with orders 1, 0 and 1
    // come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

void UiSystem::layout() {
    for (const Canvas* canvas : canvases_)
        if (canvas->isRoot()) runLayout(*canvas);
}

void UiSystem::layoutForDrawing() {
    // Game code changed texts and sizes during the frame; layout again before the first draw.
    if (laidOutFrame_ == Time::frameCount()) return;
    // Whichever of drawScreen and drawInCamera comes first in a frame does the layout, and later
    // calls reuse it.
    laidOutFrame_ = Time::frameCount();
    layout();
}

void UiSystem::pollInput() {
    // The order matters: layout needs the current screen size, and the event system needs current
    // rectangles to find what is under the pointer.
    if (screenSource_) screen_ = screenSource_();
    layout();
    EventSystem* events = currentEventSystem();
    if (events && pointers_) events->process(*pointers_);
}

void UiSystem::buildCanvas(const Canvas& canvas, UiMeshBuilder& out) {
    const float pixelScale = canvas.scaleFactor();
    walkCanvas(canvas, [&](const UiNode& node) {
        const Graphic* g = node.parts.graphic;
        if (!g || !g->enabled() || g->transparent()) return;
        out.setClip(node.clip);
        // Taken before populate, so that the transform below touches just this node's vertices.
        const std::size_t first = out.vertices().size();
        // Passes on the node's own scaling so that text picks its glyph size for the final size on
        // screen. With a canvas scale of 2 and a node scale of 1.5 by 1, the result is 3. A zero
        // scale falls back to the canvas scale because Text divides by this value.
        const float scale =
            pixelScale * std::max(std::abs(node.affine.scale.x), std::abs(node.affine.scale.y));
        g->populate(out, node.rect, scale > 0 ? scale : pixelScale);
        if (!node.affine.identity())
            out.transformFrom(first, node.affine.scale, node.affine.offset);
    });
}

void UiSystem::rebuild(const Canvas& canvas) {
    // When glyphs move in the atlas while the canvas is built (it grew, or it was full and
    // wiped), the quads made before hold stale places: build it once more with them settled.
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint32_t generation = textures_.font().generation();
        builder_.clear();
        builder_.setTextures(&textures_);
        buildCanvas(canvas, builder_);
        // An unchanged generation means the glyph places used in this pass still hold, so the
        // second pass is skipped.
        if (textures_.font().generation() == generation) return;
    }
}

void UiSystem::submit(UiDrawSink& sink, const Mat4& transform, float pixelScale, bool depthTest,
                      const Mat4* clipToPixels) {
    // Comes after the mesh is built, since building it can add glyphs to the atlas, and before the
    // first draw that uses them.
    textures_.flush();
    const auto& vertices = builder_.vertices();
    for (const UiBatch& b : builder_.batches()) {
        PixelRect scissor;
        const PixelRect* clip = nullptr;
        // The matrix is used only as a switch: null turns scissoring off, and its values are not
        // read.
        if (b.clip >= 0 && clipToPixels) {
            const Rect& r = builder_.clips()[static_cast<std::size_t>(b.clip)];
            // Rounds outwards so partly covered pixels stay visible: 10.4 to 20.2 gives x 10 and
            // width 21 - 10 = 11.
            scissor.x = static_cast<int>(std::floor(r.min.x * pixelScale));
            scissor.y = static_cast<int>(std::floor(r.min.y * pixelScale));
            scissor.width = static_cast<int>(std::ceil(r.max.x * pixelScale)) - scissor.x;
            scissor.height = static_cast<int>(std::ceil(r.max.y * pixelScale)) - scissor.y;
            clip = &scissor;
        }
        sink.drawTriangles(vertices.data() + b.first, b.count, b.texture, transform, clip,
                           depthTest);
    }
}

void UiSystem::drawScreen(UiDrawSink& sink, int width, int height) {
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    if (size != screen_) laidOutFrame_ = -1;  // a new window size moves everything
    setScreenSize(size);
    // Set before layout and rebuild, both of which use the textures.
    textures_.setSink(&sink);
    layoutForDrawing();
    screenCanvasesInOrder(order_);
    for (const Canvas* canvas : order_) {
        // The builder is cleared for each canvas, so this one must be submitted before the next is
        // rebuilt.
        rebuild(*canvas);
        const float scale = canvas->scaleFactor();
        // Maps canvas units to the window: 1920 pixels at scale 2 span 960 units, with the origin
        // at the bottom left.
        const Mat4 projection = glm::ortho(0.0f, width / scale, 0.0f, height / scale, -1.0f, 1.0f);
        const Mat4 identity(1.0f);
        submit(sink, projection, scale, false, &identity);
    }
}

void UiSystem::drawInCamera(UiDrawSink& sink, const Camera& camera, const Mat4& viewProjection) {
    (void)camera;
    textures_.setSink(&sink);
    layoutForDrawing();
    for (const Canvas* canvas : canvases_) {
        if (canvas->renderMode != CanvasRenderMode::WorldSpace || !canvas->isRoot()) continue;
        rebuild(*canvas);
        // World canvases are not scissored: a clip rectangle is not a screen rectangle there.
        submit(sink, viewProjection * canvas->transform().localToWorldMatrix(), 1, true, nullptr);
    }
}

}  // namespace eng
