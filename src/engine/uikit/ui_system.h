// UiSystem: the UI kit's subsystem: canvases, the font, layout, geometry and event delivery.
#pragma once

#include "engine/render/ui_draw.h"
#include "engine/scene/subsystem.h"
#include "engine/uikit/font.h"
#include "engine/uikit/pointer_source.h"
#include "engine/uikit/ui_mesh.h"
#include "engine/uikit/ui_textures.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class Canvas;
class EventSystem;

/// The default face, looked up on the system; `--font` overrides it.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Add one per World (uikit setup does). The renderer draws it through UiDrawSource; the
/// input backend feeds it pointer events through a PointerSource.
class UiSystem final : public Subsystem, public UiDrawSource {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    explicit UiSystem(World& world, const std::string& fontPath = kDefaultFontPath);
    ~UiSystem() override;

    World& world() const { return world_; }
    Font& font() { return font_; }
    UiTextures& textures() { return textures_; }

    /// Window size in pixels; the renderer's drawScreen keeps it current.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    /// The player's interface size on every screen canvas, on top of each canvas's own scaling
    /// (1 = as laid out; kept within [0.5, 3]).
    float interfaceScale() const { return interfaceScale_; }
    void setInterfaceScale(float scale) { interfaceScale_ = std::clamp(scale, 0.5f, 3.0f); }

    /// Reads the window size each input phase (the Screen, when there is one).
    void setScreenSizeSource(std::function<Vec2()> source) { screenSource_ = std::move(source); }
    /// Where pointer input comes from; not owned, may be null (no UI events then).
    void setPointerSource(PointerSource* source) { pointers_ = source; }
    PointerSource* pointerSource() const { return pointers_; }
    /// Keeps a source alive for as long as the UI system.
    void ownPointerSource(std::unique_ptr<PointerSource> source) {
        ownedSource_ = std::move(source);
    }

    // ---- registries kept by the components themselves (onEnable / onDisable) ----
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void addEventSystem(EventSystem& events);
    void removeEventSystem(EventSystem& events);
    /// The first enabled event system, or nullptr.
    EventSystem* currentEventSystem() const;

    /// Runs layout groups, size fitters and move animators' placement for every canvas.
    void layout();
    /// Builds the triangles of one root canvas into `out` (layout must have run).
    void buildCanvas(const Canvas& canvas, UiMeshBuilder& out);
    /// builder_ holds the canvas's quads, made again if glyphs moved in the atlas meanwhile.
    void rebuild(const Canvas& canvas);
    /// Root screen canvases in drawing order (sorting order, then registration).
    void screenCanvasesInOrder(std::vector<Canvas*>& out) const;

    // ---- Subsystem ----
    void pollInput() override;

    // ---- UiDrawSource ----
    void drawInCamera(UiDrawSink& sink, const Camera& camera, const Mat4& viewProjection) override;
    void drawScreen(UiDrawSink& sink, int width, int height) override;

private:
    /// Lays out once per rendered frame, however many cameras draw world canvases.
    void layoutForDrawing();
    void submit(UiDrawSink& sink, const Mat4& transform, float pixelScale, bool depthTest,
                const Mat4* clipToPixels);

    World& world_;
    Font font_;
    UiTextures textures_;
    Vec2 screen_{kDefaultWidth, kDefaultHeight};
    float interfaceScale_ = 1;
    PointerSource* pointers_ = nullptr;
    std::function<Vec2()> screenSource_;
    std::unique_ptr<PointerSource> ownedSource_;
    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Canvas*> order_;  // scratch for drawing order
    UiMeshBuilder builder_;
    std::int64_t laidOutFrame_ = -1;
};

}  // namespace eng
