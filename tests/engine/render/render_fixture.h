// A headless World with the render types, a Screen and a Renderer on the null device, whose
// frame log shows what would have been drawn.
#pragma once

#include "engine/render/null_device.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "support/test_world.h"

namespace eng::test {

struct RenderWorld {
    TestWorld tw{[](TypeRegistry& t) { registerRenderTypes(t); }};
    Screen* screen = nullptr;
    Renderer* renderer = nullptr;
    NullDevice* device = nullptr;

    RenderWorld() {
        auto s = std::make_unique<Screen>(1280, 720);
        screen = s.get();
        tw.world().addSubsystem(std::move(s));
        auto d = std::make_unique<NullDevice>();
        device = d.get();
        auto r = std::make_unique<Renderer>(tw.world(), std::move(d), *screen);
        renderer = r.get();
        tw.world().addSubsystem(std::move(r));
        registerRenderAssets(tw.world());
    }
    void load(const std::string& objectsJson) {
        tw.loadScene("Test", "{\"objects\": " + objectsJson + "}");
        tw.step();
    }
    const NullDevice::FrameLog& frame() const { return device->frame(); }
    template <class T>
    T* get(const std::string& object) {
        GameObject* go = tw.find(object);
        return go ? go->getComponent<T>() : nullptr;
    }
};

}  // namespace eng::test
