// The GL device in an offscreen window: render targets, UI textures and the sky (its program
// built at the first pass that has one) reach the pixels.
#include "engine/render/gl/gl_device.h"
#include "engine/app/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#ifdef __SANITIZE_ADDRESS__
// Mesa's GL drivers leak a little at exit from modules SDL has already unloaded.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace eng {
namespace {

/// Draws one textured quad over the whole window after every camera.
struct FullScreenQuad : UiDrawSource {
    TextureId texture = 0;
    std::uint8_t alpha = 255;
    void drawInCamera(UiDrawSink&, const Camera&, const Mat4&) override {}
    void drawScreen(UiDrawSink& sink, int, int) override {
        const UiVertex corners[4] = {{-1, -1, 0, 0, 0, 255, 255, 255, alpha},
                                     {-1, 1, 0, 0, 1, 255, 255, 255, alpha},
                                     {1, 1, 0, 1, 1, 255, 255, 255, alpha},
                                     {1, -1, 0, 1, 0, 255, 255, 255, alpha}};
        const UiVertex v[6] = {corners[0], corners[1], corners[2],
                               corners[0], corners[2], corners[3]};
        sink.drawTriangles(v, 6, texture, Mat4(1), nullptr, false);
    }
};

class GlDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = Window::open({"gl test", 64, 48}, error);
        ASSERT_TRUE(window_) << "no offscreen GL window (mesa EGL missing?): " << error;
        auto screen = std::make_unique<Screen>(64, 48);
        window_->attachScreen(screen.get());
        auto device = gl::GlDevice::create({}, error);
        ASSERT_TRUE(device) << error;
        device_ = device.get();
        auto renderer = std::make_unique<Renderer>(tw_.world(), std::move(device), *screen);
        renderer_ = renderer.get();
        renderer_->addUiSource(&quad_);
        tw_.world().addSubsystem(std::move(screen));
        tw_.world().addSubsystem(std::move(renderer));
    }
    void TearDown() override {
        if (renderer_) renderer_->releaseDevice();  // GL objects first, while the context lives
        window_.reset();
    }
    std::vector<std::uint8_t> frame(LightingQuality lighting) {
        renderer_->setLightingQuality(lighting);
        renderer_->render();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device_->readPixels(rgba, w, h));
        return rgba;
    }
    /// The largest difference of a colour channel between the two tiers' pictures of the
    /// current scene, and where it is.
    struct TierDifference {
        int most = 0, x = 0, y = 0;
    };
    TierDifference tierDifference() {
        const auto pixel = frame(LightingQuality::Pixel), vertex = frame(LightingQuality::Vertex);
        TierDifference d;
        for (std::size_t i = 0; i < pixel.size(); ++i) {
            const int diff = std::abs(int(pixel[i]) - int(vertex[i]));
            if (diff > d.most) d = {diff, int(i / 4 % 64), int(i / 4 / 64)};
        }
        return d;
    }
    std::array<std::uint8_t, 4> pixel(int x, int y) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device_->readPixels(rgba, w, h));
        const std::uint8_t* p = &rgba[std::size_t(y * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    test::TestWorld tw_{[](TypeRegistry& t) { registerRenderTypes(t); }};
    std::unique_ptr<Window> window_;
    Renderer* renderer_ = nullptr;
    gl::GlDevice* device_ = nullptr;
    FullScreenQuad quad_;
};

TEST_F(GlDeviceTest, TexturesUploadAndUpdateRowsBottomUp) {
    // 2x2: bottom row red, green; top row blue, white.
    const std::uint8_t rgba[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                   0,   0, 255, 255, 255, 255, 255, 255};
    quad_.texture = renderer_->createTexture(2, 2, rgba, false);
    renderer_->render();  // the device was made without a present step, so the frame stays
    EXPECT_EQ(pixel(5, 5), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(60, 5), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(5, 44), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    const std::uint8_t black[4] = {0, 0, 0, 255};
    renderer_->updateTexture(quad_.texture, 1, 1, 1, 1, black);
    renderer_->render();
    EXPECT_EQ(pixel(60, 44), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST_F(GlDeviceTest, ACameraTextureShowsWhatThatCameraSaw) {
    tw_.loadScene("S", R"({"objects": [
      {"name": "Shop", "components": {"Camera": {"targetTexture": "Item", "targetWidth": 16, "targetHeight": 16,
                                                 "clearFlags": "SolidColor", "backgroundColor": [1, 0.5, 0]}}},
      {"name": "Main", "components": {"Camera": {"depth": 1, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1]}}}
    ]})");
    tw_.step();
    quad_.texture = renderer_->cameraTexture(*tw_.find("Shop")->getComponent<Camera>());
    quad_.alpha = 128;  // half over the main camera's blue
    renderer_->render();
    auto p = pixel(32, 24);
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[1], 64, 2);
    EXPECT_NEAR(p[2], 127, 2);
}

TEST_F(GlDeviceTest, TheSkyShadesFromItsTopColourOverheadToItsGroundColourBelow) {
    tw_.loadScene("Sky", R"({"objects": [
      {"name": "Main", "components": {"Camera": {"clearFlags": "Skybox"}}},
      {"name": "Look", "components": {"RenderSettings": {"skyTop": [0, 0, 1],
        "skyHorizon": [0, 1, 0], "skyBottom": [1, 0, 0], "cloudCover": 0}}}
    ]})");
    tw_.step();
    quad_.alpha = 0;
    renderer_->render();
    const auto top = pixel(32, 46), bottom = pixel(32, 1);
    EXPECT_GT(top[2], 120) << "blue overhead";
    EXPECT_LT(top[0], 30);
    EXPECT_GT(bottom[0], 80) << "red below the horizon";
    EXPECT_LT(bottom[2], 30);
}

// A textured and an untextured box in one pass are drawn by different programs; both must take
// the pass's lighting, here fog that swallows them past its end and leaves them before it.
TEST_F(GlDeviceTest, TexturedAndUntexturedMeshesShareThePassLighting) {
    const auto scene = [](float fogStart, float fogEnd) {
        return R"({"objects": [
          {"name": "Main", "components": {"Camera": {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}}},
          {"name": "Look", "components": {"RenderSettings": {"fog": true, "fogColor": [0, 1, 0],
            "fogStart": )" +
               std::to_string(fogStart) + R"(, "fogEnd": )" + std::to_string(fogEnd) +
               R"(, "ambientLight": [1, 1, 1]}}},
          {"name": "Plain", "transform": {"position": [-3, 0, 10], "scale": [3, 3, 3]},
           "components": {"MeshRenderer": {"mesh": "Box", "material": "Red"}}},
          {"name": "Textured", "transform": {"position": [3, 0, 10], "scale": [3, 3, 3]},
           "components": {"MeshRenderer": {"mesh": "Box", "material": "Red"}}}
        ]})";
    };
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    quad_.alpha = 0;  // the overlay leaves the picture as it is
    registerRenderAssets(tw_.world());
    for (const auto& [fogStart, fogEnd, fogged] :
         {std::tuple{1.f, 2.f, true}, std::tuple{100.f, 200.f, false}}) {
        SCOPED_TRACE(fogged ? "past the fog's end" : "before the fog");
        tw_.loadScene(fogged ? "Fogged" : "Clear", scene(fogStart, fogEnd));
        tw_.step();
        Material& textured = tw_.find("Textured")->getComponent<MeshRenderer>()->material();
        textured.color = Color::white();
        textured.textureHandle = renderer_->createTexture(1, 1, blue, false);
        textured.textureResolved = true;
        renderer_->render();
        const auto plain = pixel(20, 24), tinted = pixel(44, 24);
        if (fogged) {
            EXPECT_EQ(plain, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
            EXPECT_EQ(tinted, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
        } else {
            EXPECT_GT(plain[0], 100);
            EXPECT_LT(plain[2], 30);
            EXPECT_GT(tinted[2], 100) << "the blue texture";
            EXPECT_LT(tinted[0], 30);
            EXPECT_LT(tinted[1], 30) << "no fog";
        }
    }
}

// The per-vertex tier must draw the picture the per-pixel one does: ground lit by the sun, its
// highlight and fog that thickens from the front of the picture to the back.
TEST_F(GlDeviceTest, PerVertexLightingMatchesPerPixelOnSunlitFoggedGround) {
    quad_.alpha = 0;
    registerRenderAssets(tw_.world());
    tw_.loadScene("Ground", R"({"objects": [
      {"name": "Main", "transform": {"position": [0, 2, 0], "rotation": [12, 0, 0]},
       "components": {"Camera": {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}}},
      {"name": "Sun", "transform": {"rotation": [40, 20, 0]},
       "components": {"Light": {"color": [1, 0.95, 0.85], "intensity": 1.2}}},
      {"name": "Look", "components": {"RenderSettings": {"fog": true, "fogColor": [0.6, 0.7, 0.9],
        "fogStart": 4, "fogEnd": 40, "ambientLight": [0.3, 0.3, 0.35]}}},
      {"name": "Ground", "transform": {"position": [0, 0, 20], "scale": [4, 1, 4]},
       "components": {"MeshRenderer": {"mesh": "Plane", "material": "Red"}}}
    ]})");
    tw_.step();
    const auto near = frame(LightingQuality::Pixel);
    // The scene is what it should be: ground over the whole lower half, fogged more far off.
    const auto at = [&near](int x, int y) { return &near[std::size_t(y * 64 + x) * 4]; };
    ASSERT_GT(at(32, 2)[0], 60) << "lit ground at the bottom";
    EXPECT_GT(int(at(32, 26)[2]) - int(at(32, 2)[2]), 30) << "the fog's blue further off";
    // The fog is exact per pixel in both; the highlight, smoothed over the 4 m cells, is the
    // difference left.
    const TierDifference d = tierDifference();
    EXPECT_LE(d.most, 10) << "at " << d.x << ", " << d.y;
}

// A torch's pool of light on a large box (a dungeon floor of eight corners) must survive
// lighting per vertex: the box is drawn with its faces cut into cells of the game's settings'
// vertexLightCell (2 m leaves 22 levels at the pool's peak; 3 m cells would leave 38, and the
// uncut box no pool at all).
TEST_F(GlDeviceTest, APointLightsPoolOnALargeBoxSurvivesPerVertexLighting) {
    quad_.alpha = 0;
    registerRenderAssets(tw_.world());
    tw_.loadScene("Dungeon", R"({"objects": [
      {"name": "Main", "transform": {"position": [0, 4, -2], "rotation": [35, 0, 0]},
       "components": {"Camera": {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}}},
      {"name": "Look", "components": {"RenderSettings": {"ambientLight": [0.1, 0.1, 0.1]}}},
      {"name": "Torch", "transform": {"position": [0.5, 2, 6]},
       "components": {"Light": {"type": "Point", "color": [1, 0.8, 0.5], "intensity": 1.6, "range": 9}}},
      {"name": "Floor", "transform": {"position": [0, -0.25, 15], "scale": [12, 0.5, 40]},
       "components": {"MeshRenderer": {"mesh": "Box", "material": "Red"}}}
    ]})");
    tw_.step();
    const auto pixel = frame(LightingQuality::Pixel);
    const auto red = [&pixel](int x, int y) { return int(pixel[std::size_t(y * 64 + x) * 4]); };
    ASSERT_GT(red(35, 24) - red(5, 3), 60) << "a bright pool in a dim floor";
    const TierDifference d = tierDifference();
    EXPECT_LE(d.most, 28) << "at " << d.x << ", " << d.y;
}

}  // namespace
}  // namespace eng
