// Projection: the left-handed game view to GL clip space, and the viewport/screen/world
// conversions the game uses to place things relative to the camera.
#include "engine/render/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr float kEps = 1e-3f;

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

Vec3 toNdc(const Mat4& m, Vec3 p) {
    Vec4 c = m * Vec4(p, 1);
    return Vec3(c) / c.w;
}

CameraView camera(Vec3 position = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
    CameraView v;
    v.position = position;
    v.rotation = math::euler(euler);
    v.fieldOfView = 60;
    v.nearClip = 0.5f;
    v.farClip = 100;
    v.pixelWidth = 1280;
    v.pixelHeight = 720;
    return v;
}

TEST(Projection, KeepsRightUpAndForwardWithoutMirroring) {
    const CameraView cam = camera();
    const Mat4 vp = projection::viewProjection(cam);
    struct Case {
        Vec3 world;
        Vec3 ndc;
    } cases[] = {
        {{0, 0, 0.5f}, {0, 0, -1}},  // centre of the near plane
        {{0, 0, 100}, {0, 0, 1}},    // centre of the far plane
        // Edges of the view at depth 10: the frustum's half-height is 10 * tan(30 degrees).
        {{0, 10 * std::tan(math::kPi / 6), 10}, {0, 1, toNdc(vp, {0, 0, 10}).z}},
        {{10 * std::tan(math::kPi / 6) * 1280.f / 720.f, 0, 10}, {1, 0, toNdc(vp, {0, 0, 10}).z}},
    };
    for (const Case& c : cases)
        expectNear(toNdc(vp, c.world), c.ndc, "world point");
    EXPECT_LT(toNdc(vp, {-1, 0, 5}).x, 0) << "left stays left";
    EXPECT_LT(toNdc(vp, {0, -1, 5}).y, 0) << "down stays down";
}

TEST(Projection, ViewportPointsLandOnTheViewRays) {
    const float h = std::tan(math::kPi / 6), a = 1280.f / 720.f;
    struct Case {
        const char* name;
        CameraView cam;
        Vec3 viewport;
        Vec3 world;
    } cases[] = {
        {"centre", camera(), {0.5f, 0.5f, 5}, {0, 0, 5}},
        {"right edge", camera(), {1, 0.5f, 1}, {h * a, 0, 1}},
        {"bottom-left corner", camera(), {0, 0, 2}, {-2 * h * a, -2 * h, 2}},
        {"moved camera", camera({1, 2, 3}), {0.5f, 0.5f, 4}, {1, 2, 7}},
        {"turned right 90", camera({0, 0, 0}, {0, 90, 0}), {0.5f, 0.5f, 3}, {3, 0, 0}},
        {"pitched down 90", camera({0, 5, 0}, {90, 0, 0}), {0.5f, 0.5f, 5}, {0, 0, 0}},
        // The prize label's corner in the level, from a camera looking along +Z.
        {"upper right at 5", camera(), {0.95f, 0.95f, 5}, {0.9f * 5 * h * a, 0.9f * 5 * h, 5}},
    };
    for (const Case& c : cases) {
        Vec3 w = projection::viewportToWorld(c.cam, c.viewport);
        expectNear(w, c.world, c.name);
        expectNear(projection::worldToViewport(c.cam, w), c.viewport,
                   std::string(c.name) + " back");
        // The GL matrix must put the point where the viewport coordinates say.
        Vec3 ndc = toNdc(projection::viewProjection(c.cam), w);
        EXPECT_NEAR(ndc.x, 2 * c.viewport.x - 1, kEps) << c.name;
        EXPECT_NEAR(ndc.y, 2 * c.viewport.y - 1, kEps) << c.name;
    }
}

TEST(Projection, ScreenPointsUseTheCameraRectangleOfTheTarget) {
    CameraView right = camera();  // the right eye of a side-by-side pair
    right.pixelX = 640;
    right.pixelWidth = 640;
    expectNear(projection::worldToScreen(right, {0, 0, 5}), {960, 360, 5},
               "centre of the right half");
    expectNear(projection::screenToWorld(right, {960, 360, 5}), {0, 0, 5}, "and back");
    Ray ray = projection::screenPointToRay(right, {960, 360});
    expectNear(ray.direction, {0, 0, 1}, "ray through the centre looks forward");
    Ray corner = projection::screenPointToRay(right, {1280, 720});
    Vec3 onCorner = projection::worldToScreen(right, corner.point(7));
    EXPECT_NEAR(onCorner.x, 1280, kEps);
    EXPECT_NEAR(onCorner.y, 720, kEps);
}

TEST(Projection, PointsBehindTheCameraHaveNegativeDepth) {
    EXPECT_LT(projection::worldToViewport(camera(), {0, 0, -3}).z, 0);
    EXPECT_NEAR(projection::worldToViewport(camera({0, 0, 0}, {0, 180, 0}), {0, 0, -3}).z, 3, kEps);
}

}  // namespace
}  // namespace eng
