// The renderer's frame on the null device: what is drawn, in which order, by which camera.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

#include "base/log.h"

#include <gtest/gtest.h>

#include <map>

namespace eng {
namespace {

using test::RenderWorld;

// Loads small JSON scenes into a RenderWorld and compares the null device's frame log with the
// draws, passes and lighting that should come out. meshObject and kCamera supply pieces of the
// scene text, which each test joins into an array. load() steps the world once, so a frame is
// already logged when it returns. After changing an object, the screen or a material, a test must
// step again before it reads the log.
std::string meshObject(const std::string& name, const std::string& mesh,
                       const std::string& material, Vec3 p, int layer = 0) {
    // The strings go in unescaped, so names must hold no quotes or backslashes. to_string writes a
    // float such as 8 as 8.000000, which JSON reads as a number.
    return "{\"name\": \"" + name + "\", \"layer\": " + std::to_string(layer) +
           ", \"transform\": {\"position\": [" + std::to_string(p.x) + "," + std::to_string(p.y) +
           "," + std::to_string(p.z) + "]}, \"components\": {\"MeshRenderer\": {\"mesh\": \"" +
           mesh + "\", \"material\": \"" + material + "\"}}}";
}

// Looks along +Z from z = -10, so an object at z has view depth z + 10: one at z = -5 is 5 deep.
// It carries no comma or bracket; the caller adds those.
const std::string kCamera =
    R"({"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": {"Camera": {}}})";

// Four red boxes, two blue boxes and three red spheres make nine objects, three pairs of material
// and mesh, but only two meshes to upload.
TEST(Renderer, BatchesOpaqueMeshesByMaterialAndMesh) {
    RenderWorld rw;
    std::string objects = "[" + kCamera;
    for (int i = 0; i < 4; ++i)
        objects += "," + meshObject("R" + std::to_string(i), "Box", "Red", {float(i), 0, 0});
    for (int i = 0; i < 2; ++i)
        objects += "," + meshObject("B" + std::to_string(i), "Box", "Blue", {0, float(i), 0});
    for (int i = 0; i < 3; ++i)
        objects += "," + meshObject("S" + std::to_string(i), "Sphere", "Red", {0, 0, float(i)});
    rw.load(objects + "]");

    // The red channel tells the Red material from the Blue one. Counts are added up per key, so a
    // group split over two draws would still total nine; the check on the number of batches
    // catches that.
    std::map<std::pair<MeshHandle, float>, std::size_t> drawn;  // (mesh, red channel) -> count
    for (const auto& b : rw.frame().batches)
        drawn[{b.mesh, b.surface.color.r}] += b.count;
    EXPECT_EQ(rw.frame().batches.size(), 3u) << "one draw per material and mesh";
    std::size_t total = 0;
    for (auto& [key, n] : drawn)
        total += n;
    EXPECT_EQ(total, 9u);
    EXPECT_EQ(rw.device->uploadedMeshes(), 2u) << "each mesh uploaded once";
}

// The view depths are NearRed 5, Side 10, Ahead 12, Mid 20 and Far 30. Side is sqrt(8 * 8 + 10 *
// 10) = 12.8 from the eye, so sorting by distance instead of depth would put Ahead before it and
// fail.
TEST(Renderer, DrawsOpaqueBatchesNearestFirstByViewDepth) {
    // Listed far to near, so that the order the materials were loaded in is no help. "Side" is
    // nearer along the view than "Ahead" though farther from the eye.
    RenderWorld rw;
    rw.load("[" + kCamera + "," + meshObject("Far", "Box", "Red", {0, 0, 20}) + "," +
            meshObject("Mid", "Box", "Blue", {0, 0, 10}) + "," +
            meshObject("Ahead", "Box", "Yellow", {0, 0, 2}) + "," +
            meshObject("Side", "Box", "Green", {8, 0, 0}) + "," +
            meshObject("NearRed", "Box", "Red", {0, 0, -5}) + "]");
    const auto& b = rw.frame().batches;
    ASSERT_EQ(b.size(), 4u);
    // Five objects give four batches, because Far shares mesh and material with NearRed. Far
    // therefore has no entry of its own here, though it is the deepest.
    const Vec3 expected[] = {{0, 0, -5}, {8, 0, 0}, {0, 0, 2}, {0, 0, 10}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b[i].firstPosition.x, expected[i].x) << "batch " << i;
        EXPECT_FLOAT_EQ(b[i].firstPosition.z, expected[i].z) << "batch " << i;
    }
    EXPECT_EQ(b[0].count, 2u) << "the red boxes stay one draw, keyed by the nearer";
}

// Blending mixes with what is already drawn, so glass has to follow the solids and go back to
// front. Solid lies deepest, at 30 against 5 and 20, so nearest-first over everything would
// wrongly draw it last. The two glass spheres share mesh and material but stay separate draws.
TEST(Renderer, DrawsTransparentMeshesAfterOpaqueOnesFarthestFirst) {
    RenderWorld rw;
    rw.load("[" + kCamera + "," + meshObject("Near", "Sphere", "Glass", {0, 0, -5}) + "," +
            meshObject("Solid", "Box", "Red", {0, 0, 20}) + "," +
            meshObject("Far", "Sphere", "Glass", {0, 0, 10}) + "]");
    const auto& b = rw.frame().batches;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_FALSE(b[0].surface.blended);
    EXPECT_TRUE(b[1].surface.blended);
    EXPECT_FLOAT_EQ(b[1].firstPosition.z, 10) << "the far glass first";
    EXPECT_FLOAT_EQ(b[2].firstPosition.z, -5);
}

// Three objects are left out for three different reasons: layer 3 is not in the mask 1, which
// holds layer 0 only; one object is inactive; one has its renderer component disabled.
TEST(Renderer, SkipsDisabledInactiveAndCulledRenderers) {
    RenderWorld rw;
    rw.load(
        R"([{"name": "Cam", "transform": {"position": [0, 0, -10]}, "components": {"Camera": {"cullingMask": 1}}},)" +
        meshObject("Shown", "Box", "Red", {0, 0, 0}) + "," +
        meshObject("OtherLayer", "Box", "Blue", {0, 0, 0}, 3) + "," +
        meshObject("Hidden", "Sphere", "Red", {0, 0, 0}) + "," +
        meshObject("Off", "Cone", "Red", {0, 0, 0}) + "]");
    rw.tw.find("Hidden")->setActive(false);
    rw.get<MeshRenderer>("Off")->setEnabled(false);
    // load() has already logged a frame from before the two were switched off, so a second one is
    // needed to see the effect.
    rw.tw.step();
    ASSERT_EQ(rw.frame().batches.size(), 1u);
    EXPECT_FLOAT_EQ(rw.frame().batches[0].surface.color.r, 0.85f) << "only the red box on layer 0";
}

TEST(Renderer, SkipsMeshesOutsideTheCamerasView) {
    RenderWorld rw;
    // The camera at z = -10 looks along +Z with a 60 degree vertical view and a 1000 unit reach.
    rw.load("[" + kCamera + "," + meshObject("Ahead", "Box", "Red", {0, 0, 0}) + "," +
            meshObject("Behind", "Box", "Red", {0, 0, -20}) + "," +
            meshObject("FarLeft", "Box", "Red", {-40, 0, 0}) + "," +
            meshObject("BeyondFar", "Box", "Red", {0, 0, 1500}) + "," +
            meshObject("EdgeOverlap", "Box", "Red", {0, 6.0f, 0}) + "]");
    ASSERT_EQ(rw.frame().batches.size(), 1u);
    EXPECT_EQ(rw.frame().batches[0].count, 2u)
        << "the box ahead and the one overlapping the top edge";
    // A big scale brings a far-off mesh back into view.
    rw.tw.find("FarLeft")->transform().setLocalScale({70, 1, 1});
    // FarLeft's centre stays at x = -40, well past the edge at -10.26. It can only come back if
    // culling uses the bounds after scaling.
    rw.tw.step();
    EXPECT_EQ(rw.frame().batches[0].count, 3u);
}

// The cameras are listed in the reverse of their depths, so drawing in scene order would fail. A
// rect is a fraction of the 1280 wide screen: x 0.5 and width 0.5 give 640 and 640. The texture
// camera takes its viewport from the target's own size instead.
TEST(Renderer, CamerasDrawInDepthOrderIntoTheirRectangles) {
    RenderWorld rw;
    rw.load(R"([
      {"name": "Right", "components": {"Camera": {"depth": 2, "rect": [0.5, 0, 0.5, 1], "clearFlags": "SolidColor"}}},
      {"name": "Left", "components": {"Camera": {"depth": 1, "rect": [0, 0, 0.5, 1]}}},
      {"name": "Shop", "components": {"Camera": {"depth": 0, "targetTexture": "Model", "targetWidth": 128, "targetHeight": 64}}}
    ])");
    const auto& p = rw.frame().passes;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NE(p[0].target, 0u) << "the texture camera first (depth 0)";
    EXPECT_EQ(p[0].target, rw.renderer->cameraTexture(*rw.get<Camera>("Shop")));
    EXPECT_EQ(p[0].viewport.width, 128);
    EXPECT_EQ(p[0].viewport.height, 64);
    EXPECT_EQ(p[1].target, 0u);
    EXPECT_EQ(p[1].viewport.x, 0);
    EXPECT_EQ(p[1].viewport.width, 640);
    // Left names no clear flags and gets the sky, while Right asks for SolidColor and gets a
    // colour clear without sky.
    EXPECT_TRUE(p[1].sky);
    EXPECT_EQ(p[2].viewport.x, 640);
    EXPECT_EQ(p[2].viewport.width, 640);
    EXPECT_FALSE(p[2].sky);
    EXPECT_TRUE(p[2].clearColor);
}

TEST(Renderer, ResizingTheScreenChangesViewportsAndAspect) {
    RenderWorld rw;
    rw.load("[" + kCamera + "]");
    Camera* cam = rw.get<Camera>("Cam");
    EXPECT_NEAR(cam->aspect(), 1280.f / 720.f, 1e-4f);
    rw.screen->resize(600, 800);
    // Until this step the log still holds the pass drawn at 1280x720. The new aspect is 600 / 800
    // = 0.75, and a screen taller than wide counts as portrait.
    rw.tw.step();
    EXPECT_NEAR(cam->aspect(), 0.75f, 1e-4f);
    EXPECT_EQ(rw.frame().passes[0].viewport.width, 600);
    EXPECT_EQ(rw.frame().passes[0].viewport.height, 800);
    EXPECT_EQ(rw.screen->orientation(), ScreenOrientation::Portrait);
}

// The untagged camera comes first, so taking the first camera of any kind would fail. A is
// switched off through its component and B through its object, and both count. No step lies
// between, so the answer has to be right at once; with none left it is null, which callers must
// expect.
TEST(Renderer, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    RenderWorld rw;
    rw.load(R"([
      {"name": "Untagged", "components": {"Camera": {}}},
      {"name": "A", "tag": "MainCamera", "components": {"Camera": {}}},
      {"name": "B", "tag": "MainCamera", "components": {"Camera": {}}}
    ])");
    World& w = rw.tw.world();
    EXPECT_EQ(Camera::main(w), rw.get<Camera>("A"));
    rw.get<Camera>("A")->setEnabled(false);
    EXPECT_EQ(Camera::main(w), rw.get<Camera>("B"));
    rw.tw.find("B")->setActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
}

TEST(Renderer, WritingARenderersMaterialCopiesItForThatRendererOnly) {
    RenderWorld rw;
    rw.load("[" + kCamera + "," + meshObject("A", "Box", "Red", {0, 0, 0}) + "," +
            meshObject("B", "Box", "Red", {1, 0, 0}) + "]");
    MeshRenderer* a = rw.get<MeshRenderer>("A");
    MeshRenderer* b = rw.get<MeshRenderer>("B");
    ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // Asking for material() gives A a copy of its own to write to. Code that only wants to look
    // should use sharedMaterial(), which left both renderers on the same material above.
    a->material().color = Color{0, 0, 1, 1};
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_FLOAT_EQ(b->sharedMaterial()->color.r, 0.85f) << "the shared red is untouched";
    Material* own = &a->material();
    EXPECT_EQ(own, &a->material()) << "copied once, not on every write";
    rw.tw.step();
    // The mesh is still the same, but the materials now differ, so the two boxes can no longer
    // share a draw.
    EXPECT_EQ(rw.frame().batches.size(), 2u);
    // A fully transparent colour moves the copy into the blended pass.
    a->material().color.a = 0.5f;
    rw.tw.step();
    EXPECT_TRUE(rw.frame().batches.back().surface.blended);
}

// Light colours are logged already multiplied by intensity: the white sun at 0.5 gives 0.5 per
// channel, and the lamp's (1, 0.5, 0) at 2 gives (2, 1, 0).
TEST(Renderer, UsesTheFirstDirectionalLightAndEveryPointLightUpToTheLimit) {
    RenderWorld rw;
    rw.load("[" + kCamera + R"(,
      {"name": "Sun", "transform": {"rotation": [90, 0, 0]}, "components": {"Light": {"intensity": 0.5}}},
      {"name": "Moon", "components": {"Light": {"color": [0, 0, 1]}}},
      {"name": "Lamp", "transform": {"position": [1, 2, 3]},
       "components": {"Light": {"type": "Point", "color": [1, 0.5, 0], "intensity": 2, "range": 4}}}
    ])");
    const PassLighting& l = rw.frame().lighting.at(0);
    EXPECT_NEAR(l.lightDirection.y, -1, 1e-4f) << "pitched 90 degrees down";
    EXPECT_FLOAT_EQ(l.lightColor.r, 0.5f);
    EXPECT_FLOAT_EQ(l.lightColor.b, 0.5f) << "the white sun at half intensity, not the blue moon";
    ASSERT_EQ(l.pointCount, 1);
    // The position is in x, y and z, and the range of 4 travels in w.
    EXPECT_EQ(l.pointPositionRange[0], Vec4(1, 2, 3, 4));
    EXPECT_EQ(l.pointColor[0], Vec4(2, 1, 0, 1));
    rw.get<Light>("Sun")->setEnabled(false);
    rw.tw.step();
    EXPECT_FLOAT_EQ(rw.frame().lighting.at(0).lightColor.b, 1) << "the moon takes over";
}

TEST(Renderer, CallsUiSourcesInEachCameraAndThenOverTheScreen) {
    // Notes the order of the calls and sends one triangle per camera, so two cameras must log 2 *
    // 3 = 6 vertices. drawScreen adds none.
    struct Recorder : UiDrawSource {
        std::vector<std::string> calls;
        void drawInCamera(UiDrawSink& sink, const Camera& c, const Mat4&) override {
            calls.push_back("camera " + c.name());
            UiVertex v[3] = {};
            sink.drawTriangles(v, 3, 0, Mat4(1), nullptr, true);
        }
        void drawScreen(UiDrawSink&, int w, int h) override {
            calls.push_back("screen " + std::to_string(w) + "x" + std::to_string(h));
        }
    } ui;
    // Declared after ui so that it is destroyed first: the renderer is given a bare pointer to ui,
    // which must not outlive it.
    RenderWorld rw;
    // Added before load(), whose step draws the frame being checked.
    rw.renderer->addUiSource(&ui);
    rw.load(
        R"([{"name": "Second", "components": {"Camera": {"depth": 5}}}, {"name": "First", "components": {"Camera": {}}}])");
    EXPECT_EQ(ui.calls,
              (std::vector<std::string>{"camera First", "camera Second", "screen 1280x720"}));
    EXPECT_EQ(rw.frame().uiVertices, 6u);
    rw.renderer->removeUiSource(&ui);
    rw.tw.step();
    EXPECT_EQ(ui.calls.size(), 3u);
}

TEST(Renderer, ScreenshotsWithoutPixelsAreReportedNotWritten) {
    RenderWorld rw;
    rw.load("[" + kCamera + "]");
    log::Capture capture;
    const auto file = std::filesystem::temp_directory_path() / "fm_null_shot.png";
    // A file left by an earlier run would make the last check fail.
    std::filesystem::remove(file);
    // One more than the frames rendered so far is the next frame, so the single step below reaches
    // it.
    rw.renderer->requestScreenshot(file, rw.renderer->framesRendered() + 1);
    rw.tw.step();
    EXPECT_TRUE(capture.contains("no pixels", log::Level::Warning));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The two bad names end differently. An unknown mesh leaves nothing to draw, while an unknown
// material falls back to a white default, so the one batch is B's. The capture starts before
// load() because the reports come from there.
TEST(Renderer, BadMeshOrMaterialNamesAreReportedAndDrawNothing) {
    RenderWorld rw;
    log::Capture capture;
    rw.load("[" + kCamera + "," + meshObject("A", "Teapot", "Red", {0, 0, 0}) + "," +
            meshObject("B", "Box", "NoSuchMaterial", {0, 0, 0}) + "]");
    EXPECT_TRUE(capture.contains("Teapot"));
    EXPECT_TRUE(capture.contains("NoSuchMaterial"));
    ASSERT_EQ(rw.frame().batches.size(), 1u) << "the box still draws, with the default material";
    EXPECT_EQ(rw.frame().batches[0].surface.color, Color::white());
}

}  // namespace
}  // namespace eng
