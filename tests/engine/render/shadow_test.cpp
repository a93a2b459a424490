// The sun's shadow map: where it lies for a camera, and which objects the renderer draws into it.
#include "engine/render/light.h"
#include "engine/render/shadow_fit.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

using test::RenderWorld;

// Tests the shadow map at two levels. The ShadowFit tests call fitShadow directly and send world
// points through the matrix it returns, to see that the map covers the view and holds still as the
// camera moves. The others load a scene and read from the frame log which casters were drawn and
// what the lit pass and the sky were told. There the shadow quality has to be set before load(),
// since that call draws the frame.
const Vec3 kSunTravel = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));

// The parameters run yaw then pitch, but math::euler takes pitch first. Fields not set here keep
// CameraView's defaults.
CameraView cameraAt(Vec3 position, float yaw, float pitch) {
    CameraView v;
    v.position = position;
    v.rotation = math::euler(pitch, yaw, 0);
    v.nearClip = 0.3f;
    return v;
}

/// Where a world point lands in the map, in texels.
Vec2 texelOf(const ShadowFit& fit, Vec3 world, int size) {
    // There is no divide by w, which suits the parallel projection of a sun, where w stays 1. Clip
    // -1 to 1 becomes 0 to size: 0.5 in a 1024 map gives 0.75 * 1024 = 768.
    const Vec4 clip = fit.lightViewProjection * Vec4(world, 1);
    return (Vec2(clip) * 0.5f + 0.5f) * float(size);
}

TEST(ShadowFit, CoversTheNearViewAndKeepsItsSizeAsTheCameraTurns) {
    const int size = 1024;
    const ShadowFit ahead = fitShadow(cameraAt({0, 1.7f, 0}, 0, 10), kSunTravel, 40, size);
    const ShadowFit aside = fitShadow(cameraAt({0, 1.7f, 0}, 77, -5), kSunTravel, 40, size);
    EXPECT_FLOAT_EQ(ahead.radius, aside.radius) << "a size that changed would swim";
    // The map is 2 * radius wide, shared out over its 1024 texels.
    EXPECT_NEAR(ahead.texel, 2 * ahead.radius / size, 1e-6f);
    // The near view's far corners are inside the map, the camera too.
    const CameraView view = cameraAt({0, 1.7f, 0}, 0, 10);
    // 0.5774 is tan(30 degrees) and 1.0264 is that times 16 / 9, so the second point is the top
    // right corner, at depth 40, of a 60 degree wide-screen view.
    for (Vec3 corner : {Vec3(0, 0, 40), Vec3(40 * 1.0264f, 40 * 0.5774f, 40), Vec3(0, 0, 0.3f)}) {
        const Vec3 world = view.position + view.rotation * corner;
        const Vec4 clip = ahead.lightViewProjection * Vec4(world, 1);
        EXPECT_LE(std::abs(clip.x), 1.001f) << corner.x << "," << corner.y << "," << corner.z;
        EXPECT_LE(std::abs(clip.y), 1.001f);
        EXPECT_LE(std::abs(clip.z), 1.0f);
    }
    // A caster far up-sun of the covered sphere still lands in the depth range.
    const Vec3 upSun = ahead.centre - kSunTravel * (ahead.radius + kShadowCasterReach - 1);
    EXPECT_GT((ahead.lightViewProjection * Vec4(upSun, 1)).z, -1.0f);
}

// A fixed ground point may shift only by whole texels, or shadow edges would shimmer as the camera
// moves. A shift of 12.01 passes and one of 12.4 fails. The yaw also moves the camera sideways,
// 0.05 for a yaw of 5, so turning and walking are tested together.
TEST(ShadowFit, MovesByWholeTexelsWhenTheCameraTurnsOrWalks) {
    const int size = 1024;
    const Vec3 ground(3, 0, 12);
    const ShadowFit first = fitShadow(cameraAt({0, 1.7f, 0}, 0, 8), kSunTravel, 40, size);
    const Vec2 before = texelOf(first, ground, size);
    for (float yaw : {0.3f, 5.0f, 33.0f, -60.0f}) {
        const ShadowFit turned =
            fitShadow(cameraAt({0.01f * yaw, 1.7f, 0}, yaw, 8), kSunTravel, 40, size);
        const Vec2 moved = texelOf(turned, ground, size) - before;
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << "yaw " << yaw;
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << "yaw " << yaw;
    }
}

// A light along -Y is parallel to the world's up axis. Building the light's axes from a cross
// product of the two would give a zero vector and then NaN, which the isfinite checks would catch.
TEST(ShadowFit, HandlesASunStraightOverhead) {
    const ShadowFit fit = fitShadow(cameraAt({0, 2, 0}, 0, 0), {0, -1, 0}, 30, 512);
    const Vec4 clip = fit.lightViewProjection * Vec4(0, 0, 10, 1);
    EXPECT_TRUE(std::isfinite(clip.x) && std::isfinite(clip.y) && std::isfinite(clip.z));
    EXPECT_LE(std::abs(clip.x), 1.0f);
}

// The sun text must end with a comma or be empty, and the extra text must begin with one, because
// they are pasted between and after the other objects.
std::string sceneWith(const std::string& sun, const std::string& extra = "") {
    return R"([{"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 2, -10]},
                "components": {"Camera": {}}},)" +
           sun + R"(
               {"name": "Post", "transform": {"position": [0, 1, 0]},
                "components": {"MeshRenderer": {"mesh": "Box", "material": "Wood"}}},
               {"name": "Pane", "transform": {"position": [1, 1, 0]},
                "components": {"MeshRenderer": {"mesh": "Box", "material": "Glass"}}},
               {"name": "Behind", "transform": {"position": [0, 1, -300]},
                "components": {"MeshRenderer": {"mesh": "Box", "material": "Wood"}}})" +
           extra + "]";
}
const std::string kSun =
    R"({"name": "Sun", "transform": {"rotation": [50, 30, 0]}, "components": {"Light": {}}},)";

TEST(RendererShadows, DrawOpaqueCastersNearTheViewIntoTheMapAndTellTheLitPass) {
    RenderWorld rw;
    rw.renderer->setShadowQuality(ShadowQuality::High);
    rw.load(sceneWith(kSun));
    const auto& f = rw.frame();
    ASSERT_EQ(f.shadowPasses.size(), 1u);
    EXPECT_EQ(f.shadowCasters, 1u) << "the post; not the glass, not the box 300 m away";
    ASSERT_EQ(f.lighting.size(), 1u);
    // The lit pass gets the quality as a number: 2 for High here, 0 for no shadows in the next
    // test.
    EXPECT_EQ(f.lighting[0].shadowQuality, 2);
    EXPECT_GT(f.lighting[0].shadowNormalOffset, 0.f);
    EXPECT_FLOAT_EQ(f.lighting[0].shadowFadeEnd, RenderSettings{}.shadowDistance);
    // The post's position, seen through the matrix the lit pass reads, is inside the map.
    const Vec4 t = f.lighting[0].shadowMatrix * Vec4(0, 1, 0, 1);
    EXPECT_GT(t.x, 0.f);
    EXPECT_LT(t.x, 1.f);
    EXPECT_GT(t.z, 0.f);
    EXPECT_LT(t.z, 1.f);
}

TEST(RendererShadows, AreNotDrawnWhenOffWithoutASunOrForATextureCamera) {
    struct Case {
        const char* what;
        ShadowQuality quality;
        std::string scene;
    } cases[] = {
        {"shadows off", ShadowQuality::Off, sceneWith(kSun)},
        {"no directional light", ShadowQuality::High, sceneWith("")},
        {"the sun switched off", ShadowQuality::High,
         sceneWith(R"({"name": "Sun", "components": {"Light": {}}, "active": false},)")},
    };
    for (const Case& c : cases) {
        RenderWorld rw;
        rw.renderer->setShadowQuality(c.quality);
        rw.load(c.scene);
        EXPECT_TRUE(rw.frame().shadowPasses.empty()) << c.what;
        // The lit pass must still be there without shadows, and the next line indexes it.
        ASSERT_FALSE(rw.frame().lighting.empty()) << c.what;
        EXPECT_EQ(rw.frame().lighting[0].shadowQuality, 0) << c.what;
    }
    RenderWorld rw;
    rw.renderer->setShadowQuality(ShadowQuality::High);
    // Card's depth of -1 puts it ahead of the window camera, yet it adds no shadow pass of its
    // own.
    rw.load(sceneWith(kSun, R"(,{"name": "Card", "components": {"Camera": {"targetTexture": "Card",
                "targetWidth": 64, "targetHeight": 64, "depth": -1}}})"));
    EXPECT_EQ(rw.frame().shadowPasses.size(), 1u) << "the window camera's only";
}

TEST(RendererSky, FogsToTheHorizonAndAimsTheSunDiscAtTheLight) {
    RenderWorld rw;
    rw.load(sceneWith(kSun, R"(,{"name": "Look", "components": {"RenderSettings": {"fog": true,
                "fogColor": [1, 0, 0], "skyHorizon": [0.7, 0.8, 0.9], "cloudCover": 2}}})"));
    const auto& f = rw.frame();
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_FLOAT_EQ(f.lighting[0].fogColor.r, 0.7f) << "the sky's horizon, not fogColor";
    EXPECT_FLOAT_EQ(f.lighting[0].fogColor.b, 0.9f);
    const SkyLook& sky = f.passes[0].skyLook;
    EXPECT_TRUE(sky.sun);
    EXPECT_GT(sky.sunDirection.y, 0.5f) << "up towards the sun, against the light's travel";
    // The sky wants the direction to the sun and the lighting the direction of travel. They are
    // exact opposites, so their dot product is -1.
    EXPECT_NEAR(glm::dot(sky.sunDirection, f.lighting[0].lightDirection), -1, 1e-5f);
    EXPECT_FLOAT_EQ(sky.cloudCover, 1) << "clamped";
}

}  // namespace
}  // namespace eng
