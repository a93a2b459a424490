// Geometry handed to the renderer: fills, slicing, sprites, clipping, order and scale.
#include "ui_fixture.h"

#include "engine/render/camera.h"
#include "engine/scene/assets.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "engine/uikit/ui_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eng::test {
namespace {

Rect bounds(const std::vector<UiVertex>& v) {
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const UiVertex& p : v) {
        r.min = glm::min(r.min, Vec2(p.x, p.y));
        r.max = glm::max(r.max, Vec2(p.x, p.y));
    }
    return r;
}

float area(const std::vector<UiVertex>& v) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        sum += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                        (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
               2;
    return sum;
}

std::vector<UiVertex> build(const Graphic& g, const Rect& r) {
    UiMeshBuilder out;
    g.populate(out, r, 1);
    return out.vertices();
}

TEST(ImageFill, LinearFillsCoverThatShareFromTheOrigin) {
    const Rect r{{0, 0}, {200, 100}};
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.setFillAmount(0.25f);
    auto v = build(image, r);
    EXPECT_EQ(bounds(v), (Rect{{0, 0}, {50, 100}}));
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);  // the texture is cut, not squeezed

    image.fillOrigin = 1;
    EXPECT_EQ(bounds(build(image, r)), (Rect{{150, 0}, {200, 100}}));
    image.fillMethod = FillMethod::Vertical;
    EXPECT_EQ(bounds(build(image, r)), (Rect{{0, 75}, {200, 100}}));

    image.setFillAmount(-3);
    EXPECT_FLOAT_EQ(image.getFillAmount(), 0);
    EXPECT_TRUE(build(image, r).empty());
    image.fillAmount = 4;  // written directly: clamped when drawn
    EXPECT_EQ(bounds(build(image, r)), r);
}

TEST(ImageFill, RadialFillCoversExactlyItsShare) {
    const Rect r{{10, 20}, {210, 120}};
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            for (float fill : {0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "origin " << origin << " clockwise " << clockwise
                                                << " fill " << fill);
                image.fillOrigin = origin;
                image.fillClockwise = clockwise;
                image.setFillAmount(fill);
                const auto v = build(image, r);
                const Rect b = bounds(v);
                const Rect slack{r.min - Vec2(1e-3f), r.max + Vec2(1e-3f)};
                EXPECT_TRUE(slack.contains(b.min) && slack.contains(b.max));
                // Area shares are exact for angles in a square; this rectangle is 2:1, so
                // only the half and the whole are exact; other shares stay in order.
                if (fill == 0.5f || fill == 1.0f) {
                    EXPECT_NEAR(area(v), fill * 200 * 100, 1e-1f);
                }
            }
        }
    }
    // A quarter from the bottom, clockwise, in a square is the lower-left quarter's half plus
    // the upper-left quarter's half: the left half of the square.
    image.fillOrigin = 0;
    image.fillClockwise = true;
    image.setFillAmount(0.25f);
    const auto quarter = build(image, Rect{{0, 0}, {100, 100}});
    EXPECT_NEAR(area(quarter), 2500, 1e-1f);
    EXPECT_NEAR(bounds(quarter).max.x, 50, 1e-3f);
    // 70% clockwise from the bottom ends 18 degrees above the right-hand middle: the part
    // left empty is the lower-right quarter plus a sliver of 50 x 50 tan 18 / 2.
    image.setFillAmount(0.7f);
    const auto most = build(image, Rect{{0, 0}, {100, 100}});
    EXPECT_NEAR(area(most), 10000 - 2500 - 0.5f * 50 * 50 * std::tan(18 * math::kDeg2Rad), 0.5f);
    EXPECT_TRUE(std::any_of(most.begin(), most.end(), [](const UiVertex& p) {
        return std::abs(p.x - 100) < 1e-3f &&
               std::abs(p.y - (50 + 50 * std::tan(18 * math::kDeg2Rad))) < 1e-2f;
    }));
}

TEST(ImageSlicing, BordersKeepTheirSizeAndShrinkTogetherWhenTooBig) {
    UiWorld w;
    w.load(
        R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Big", "components": {"RectTransform": {"sizeDelta": [300, 100]}, "Image": {"sprite": "frame", "type": "Sliced"}}},
        {"name": "Tiny", "components": {"RectTransform": {"sizeDelta": [10, 40]}, "Image": {"sprite": "frame", "type": "Sliced"}}}
    ]}]})");
    const Image& big = w.get<Image>("C/Big");
    ASSERT_NE(big.getSprite(), nullptr);
    EXPECT_EQ(big.getSprite()->size(), Vec2(40, 20));
    auto v = build(big, {{0, 0}, {300, 100}});
    ASSERT_EQ(v.size(), 9u * 6u);
    EXPECT_EQ(bounds({v.begin(), v.begin() + 6}), (Rect{{0, 0}, {10, 5}}));    // bottom-left corner
    EXPECT_EQ(bounds({v.end() - 6, v.end()}), (Rect{{290, 95}, {300, 100}}));  // top-right corner
    EXPECT_FLOAT_EQ(v[2].u, 0.25f);                                            // 10 of 40 units
    // 10 wide cannot hold two 10-unit borders: both become 5 and the middle column vanishes.
    v = build(w.get<Image>("C/Tiny"), {{0, 0}, {10, 40}});
    EXPECT_EQ(v.size(), 6u * 6u);
    EXPECT_EQ(bounds({v.begin(), v.begin() + 6}), (Rect{{0, 0}, {5, 5}}));
}

TEST(SvgSprites, RasteriseWithStraightAlphaBottomRowFirst) {
    UiWorld w;
    w.load(
        R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "I", "components": {"RectTransform": {}, "Image": {"sprite": "frame"}}}]}]})");
    const Sprite& s = *w.get<Image>("C/I").getSprite();
    ASSERT_EQ(s.pixels.size(), 40u * 20u * 4u);
    // SVG rows run downwards: its lower half (half-transparent blue) comes first, and the
    // colour is not darkened by its alpha.
    const std::uint8_t* bottom = &s.pixels[0];
    const std::uint8_t* top = &s.pixels[(19 * 40) * 4];
    EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(bottom[0], 0);
    EXPECT_GE(bottom[2], 254);
    EXPECT_NEAR(bottom[3], 128, 1);
}

TEST(SvgSprites, AMissingSpriteIsAnErrorThatNamesTheFile) {
    UiWorld w;
    std::string error;
    EXPECT_EQ(w.world().assets().load<Sprite>("nothing_here", error), nullptr);
    EXPECT_NE(error.find("nothing_here.svg"), std::string::npos) << error;
}

const char* kOrderScene = R"({"objects": [
    {"name": "ES", "components": {"EventSystem": {}}},
    {"name": "Top", "components": {"RectTransform": {}, "Canvas": {"sortingOrder": 5}}, "children": [
        {"name": "Mark", "components": {"RectTransform": {"sizeDelta": [10, 10]}, "Image": {"color": [0, 1, 0, 1]}}}]},
    {"name": "C", "components": {"RectTransform": {}, "Canvas": {"scaleFactor": 2}}, "children": [
        {"name": "A", "components": {"RectTransform": {"sizeDelta": [10, 10]}, "Image": {"color": [1, 0, 0, 1]}}},
        {"name": "Grow", "transform": {"scale": [2, 3, 1]}, "components": {"RectTransform": {"anchoredPosition": [50, 0], "sizeDelta": [10, 10]}, "Image": {}}},
        {"name": "Clip", "components": {"RectTransform": {"sizeDelta": [100, 50]}, "RectMask2D": {}}, "children": [
            {"name": "Inside", "components": {"RectTransform": {"sizeDelta": [300, 300]}, "Image": {"color": [0, 0, 1, 1]}}}]}
    ]}]})";

TEST(CanvasDrawing, CanvasesDrawBySortingOrderChildrenBySiblingOrder) {
    UiWorld w;
    w.load(kOrderScene);
    RecordingSink sink = w.draw();
    ASSERT_GE(sink.draws.size(), 3u);
    // C (order 0) first: A's red quad, then Grow, then the clipped blue one; Top last.
    EXPECT_EQ(sink.draws.front().vertices.front().r, 255);
    EXPECT_EQ(sink.draws.back().vertices.front().g, 255);
    EXPECT_FALSE(sink.draws.front().depthTest);

    w.object("C/A").transform().setAsLastSibling();
    sink = w.draw();
    const auto& lastOfC = sink.draws[sink.draws.size() - 2].vertices;
    EXPECT_EQ(lastOfC.back().r, 255);
    EXPECT_EQ(lastOfC.back().b, 0);
}

TEST(CanvasDrawing, ClipsBecomeScissorsInWindowPixels) {
    UiWorld w;
    w.load(kOrderScene);
    RecordingSink sink = w.draw();
    const auto clipped =
        std::find_if(sink.draws.begin(), sink.draws.end(), [](const auto& d) { return d.clipped; });
    ASSERT_NE(clipped, sink.draws.end());
    // Canvas C is 400 x 300 units at scale 2; the mask is 100 x 50 units in its middle.
    EXPECT_EQ(clipped->scissor.x, 300);
    EXPECT_EQ(clipped->scissor.y, 250);
    EXPECT_EQ(clipped->scissor.width, 200);
    EXPECT_EQ(clipped->scissor.height, 100);
    EXPECT_EQ(clipped->vertices.front().b, 255);
    EXPECT_EQ(std::count_if(sink.draws.begin(), sink.draws.end(),
                            [](const auto& d) { return d.clipped; }),
              1);
    // Canvas units map to clip space through the canvas size.
    const Vec4 corner = clipped->transform * Vec4(400, 300, 0, 1);
    EXPECT_NEAR(corner.x, 1, 1e-5f);
    EXPECT_NEAR(corner.y, 1, 1e-5f);
}

TEST(CanvasDrawing, LocalScaleGrowsAnElementAboutItsPivot) {
    UiWorld w;
    w.load(kOrderScene);
    RecordingSink sink = w.draw();
    // Grow is the second quad of canvas C: centred at (250, 150), 10 x 10 scaled to 20 x 30.
    const std::vector<UiVertex> grow(sink.draws.front().vertices.begin() + 6,
                                     sink.draws.front().vertices.begin() + 12);
    EXPECT_EQ(bounds(grow), (Rect{{240, 135}, {260, 165}}));
    // Hit testing sees the scaled rectangle too: (252, 160) is outside the unscaled 10 x 10.
    EXPECT_EQ(w.get<EventSystem>("ES").raycast(Vec2(252, 160) * 2.0f), &w.object("C/Grow"));
}

TEST(CanvasDrawing, WorldCanvasesDrawInsideEachCameraWithDepth) {
    UiWorld w;
    w.load(R"({"objects": [
        {"name": "Screen", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
            {"name": "S", "components": {"RectTransform": {"sizeDelta": [10, 10]}, "Image": {}}}]},
        {"name": "Floating", "transform": {"position": [0, 2, 5], "scale": 0.01},
         "components": {"RectTransform": {"sizeDelta": [200, 50]}, "Canvas": {"renderMode": "WorldSpace"}},
         "children": [{"name": "Hit", "components": {"RectTransform": {"sizeDelta": [200, 50]},
            "Text": {"text": "+10", "fontSize": 40, "alignment": "MiddleCenter"}}}]}]})");
    RecordingSink screen = w.draw();
    ASSERT_EQ(screen.draws.size(), 1u);  // the world canvas is not part of the overlay

    RecordingSink camera;
    const Mat4 viewProjection(1.0f);
    const Camera eye;
    w.ui().drawInCamera(camera, eye, viewProjection);
    ASSERT_EQ(camera.draws.size(), 1u);
    EXPECT_TRUE(camera.draws[0].depthTest);
    EXPECT_FALSE(camera.draws[0].clipped);
    // Canvas units around the pivot, placed by the object's transform.
    const Rect b = bounds(camera.draws[0].vertices);
    EXPECT_LT(b.min.x, 0);
    EXPECT_GT(b.max.x, 0);
    const Vec4 centre = camera.draws[0].transform * Vec4(0, 0, 0, 1);
    EXPECT_NEAR(centre.y, 2, 1e-5f);
    EXPECT_NEAR(centre.z, 5, 1e-5f);
    EXPECT_NEAR((camera.draws[0].transform * Vec4(100, 0, 0, 1)).x, 1, 1e-5f);
}

}  // namespace
}  // namespace eng::test
