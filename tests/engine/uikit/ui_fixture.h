// Shared set-up for UI tests: a headless World with the UI kit, a recording draw sink and a
// pointer queue.
#pragma once

#include "test_world.h"

#include "engine/render/ui_draw.h"
#include "engine/uikit/pointer_source.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/ui_system.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace eng::test {

/// Records what the UI asks of the renderer.
class RecordingSink final : public UiDrawSink {
public:
    struct Draw {
        std::vector<UiVertex> vertices;
        TextureId texture;
        Mat4 transform;
        bool clipped;
        PixelRect scissor;
        bool depthTest;
    };
    struct Upload {
        TextureId id;
        int x, y, width, height;
    };
    std::vector<Draw> draws;
    std::vector<Upload> uploads;  // createTexture (full size) and updateTexture calls
    int created = 0;

    struct Texels {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::map<TextureId, Texels> textures;  // what each texture holds after the uploads

    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool) override {
        ++created;
        const auto id = static_cast<TextureId>(created);
        uploads.push_back({id, 0, 0, width, height});
        textures[id] = {width, height,
                        std::vector<std::uint8_t>(rgba, rgba + std::size_t(width) * height * 4)};
        return id;
    }
    void updateTexture(TextureId id, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override {
        uploads.push_back({id, x, y, width, height});
        Texels& t = textures.at(id);
        for (int row = 0; row < height; ++row)
            std::copy_n(rgba + std::size_t(row) * width * 4, std::size_t(width) * 4,
                        t.rgba.begin() + (std::ptrdiff_t(y + row) * t.width + x) * 4);
    }
    void destroyTexture(TextureId) override {}
    void drawTriangles(const UiVertex* v, std::size_t n, TextureId texture, const Mat4& transform,
                       const PixelRect* scissor, bool depthTest) override {
        draws.push_back({std::vector<UiVertex>(v, v + n), texture, transform, scissor != nullptr,
                         scissor ? *scissor : PixelRect{}, depthTest});
    }
    std::size_t vertexCount() const {
        std::size_t n = 0;
        for (const Draw& d : draws)
            n += d.vertices.size();
        return n;
    }
};

/// A World with the UI kit on an 800 x 600 screen.
class UiWorld {
public:
    explicit UiWorld(const std::function<void(TypeRegistry&)>& extraTypes = {});

    World& world() { return tw.world(); }
    UiSystem& ui() { return *ui_; }
    void load(const std::string& json);
    void step(int frames = 1, float dt = 0.02f) { tw.step(frames, dt); }
    GameObject& object(const std::string& path);
    RectTransform& rect(const std::string& path);
    template <class T>
    T& get(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    /// Lays out and draws every screen canvas into a fresh sink.
    RecordingSink draw();

    void down(Vec2 p, int id = -1, bool touch = false);
    void moveTo(Vec2 p, int id = -1, bool touch = false);
    void up(Vec2 p, int id = -1, bool touch = false);
    void wheel(Vec2 p, Vec2 delta);
    /// Queues the input and runs one frame so the event system delivers it.
    void send(const PointerInput& in);

    TestWorld tw;
    QueuedPointerSource pointers;

private:
    UiSystem* ui_ = nullptr;
};

}  // namespace eng::test
