// The program in a real (offscreen) window: screenshots of the demo scenes, the sun and its
// shadows, scripted input, resizing.
#include "engine/render/projection.h"
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fm::e2e {
namespace {

using eng::Vec3;

// Takes the first object with this name and returns a copy. A missing name records a test failure
// without ending the test, and the caller gets a null json to go on with.
nlohmann::json findObject(const nlohmann::json& scene, const std::string& name) {
    for (const auto& o : scene["objects"])
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no object " << name;
    return {};
}

// Expects an array of at least three numbers in x, y, z order; the sky colours go through it too,
// so there x is red and z is blue.
Vec3 vec3(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

TEST(RenderE2E, RenderCheckShowsTheSkyAboveAndALitBoxWhereItStands) {
    const auto dir = outputDir("render_check");
    const auto shot = dir / "render_check.png";
    // The "@10" suffix picks the frame to shoot while --frames sets the length of the run, so the
    // two log checks below can tell one from the other.
    RunResult run =
        runGame("--scene RenderCheck --frames 12 --screenshot '" + shot.string() + "@10'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.saw("screenshot written: " + shot.string() + " (1280x720, frame 10)"))
        << run.output;
    EXPECT_TRUE(run.saw("stopped after 12 frames")) << "the run goes on after the screenshot";
    Png png;
    ASSERT_TRUE(png.load(shot));
    // Png::at does no bounds check, and the view built below is given no screen size of its own,
    // so the picture's size has to be settled before pixels are looked up.
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);

    std::ifstream in(dataDir() + "/scenes/RenderCheck.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json settings = findObject(scene, "Settings")["components"]["RenderSettings"];
    const Vec3 top = vec3(settings["skyTop"]), horizon = vec3(settings["skyHorizon"]);
    // Samples the top row, since y counts from the bottom: 1280 / 40 gives 32 columns, each at y =
    // 719.
    for (int x = 0; x < png.width; x += 40) {
        Png::Rgb p = png.at(x, png.height - 1);
        // Looking up, the sky is between its horizon and zenith colours.
        EXPECT_GE(p.r, std::min(top.x, horizon.x) - 0.03f) << "x " << x;
        EXPECT_LE(p.r, std::max(top.x, horizon.x) + 0.03f) << "x " << x;
        EXPECT_GE(p.b, std::min(top.z, horizon.z) - 0.03f) << "x " << x;
        EXPECT_GT(p.b, p.r) << "x " << x;
    }

    const nlohmann::json cam = findObject(scene, "Main Camera");
    eng::CameraView view;
    view.position = vec3(cam["transform"]["position"]);
    view.rotation = eng::math::euler(vec3(cam["transform"]["rotation"]));
    view.fieldOfView = cam["components"]["Camera"]["fieldOfView"].get<float>();
    const Vec3 box = vec3(findObject(scene, "Box")["transform"]["position"]);
    // The projected point is used directly as a Png::at position, both counting pixels from the
    // bottom-left.
    const Vec3 at = eng::projection::worldToScreen(view, box);
    float brightest = 0;
    // A 5 x 5 grid of probes two pixels apart around the box's centre. Each one must be clearly
    // red, but only the brightest has to prove sunlight, since a face turned away from the sun may
    // be dim.
    for (int dy = -4; dy <= 4; dy += 2)
        for (int dx = -4; dx <= 4; dx += 2) {
            Png::Rgb p = png.at(int(at.x) + dx, int(at.y) + dy);
            EXPECT_GT(p.r, 2 * p.g) << "the red box at " << at.x << "," << at.y;
            EXPECT_GT(p.r, 2 * p.b);
            brightest = std::max(brightest, p.r);
        }
    // Ambient alone would give about 0.3 x 0.85; the sun lights the faces facing it.
    EXPECT_GT(brightest, 0.5f);
}

TEST(RenderE2E, SideBySideCamerasDrawTwoDifferentViews) {
    const auto shot = outputDir("two_viewports") / "two.png";
    RunResult run =
        runGame("--data-dir '" + fixturesDir() +
                "/e2e/data' --scene TwoViewports --frames 3 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    // The probes are placed relative to the picture's size. At 1280x720 the two centres are (320,
    // 360) and (960, 360), the middles of the left and right halves.
    const int w = png.width, h = png.height;
    struct Probe {
        const char* what;
        int x, y;
        float r, g, b;
    } probes[] = {
        {"left centre: the red box", w / 4, h / 2, 0.9f, 0.1f, 0.1f},
        {"left corner: black", 5, 5, 0, 0, 0},
        {"right centre: the blue ball", 3 * w / 4, h / 2, 0.1f, 0.2f, 0.9f},
        {"right corner: white", w - 5, h - 5, 1, 1, 1},
    };
    // Each half is probed at its centre and in an outer corner, so both the object and the
    // background of each camera are checked.
    for (const Probe& p : probes) {
        Png::Rgb c = png.at(p.x, p.y);
        EXPECT_NEAR(c.r, p.r, 0.05f) << p.what;
        EXPECT_NEAR(c.g, p.g, 0.05f) << p.what;
        EXPECT_NEAR(c.b, p.b, 0.05f) << p.what;
    }
}

TEST(RenderE2E, ResizingTheWindowResizesTheScreenAndTheCameraAspect) {
    const auto shot = outputDir("resize") / "resized.png";
    RunResult run =
        runGame("--data-dir '" + fixturesDir() +
                "/e2e/data' --scene RoundSphere --frames 5 --input-script '" + fixturesDir() +
                "/e2e/resize_script.json' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.saw("window: resized to 400x300")) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot));
    ASSERT_EQ(png.width, 400);
    ASSERT_EQ(png.height, 300);
    // A ball drawn with the old 16:9 aspect would come out squashed; with the new one it is round.
    int minX = png.width, maxX = -1, minY = png.height, maxY = -1;
    // Grows a bounding box around the bright green pixels. It starts inside out, so if no pixel
    // matches maxX stays -1 and the assertion after the loop stops the test.
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            if (png.at(x, y).g > 0.5f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "the ball is not in the picture";
    // With the old 16:9 aspect on a 4:3 window the ball would be (4/3) / (16/9) = 0.75 times as
    // wide as high: 75 by 100 pixels, for example, far beyond the tolerance of 3.
    EXPECT_NEAR(maxX - minX, maxY - minY, 3);
    EXPECT_NEAR(0.5f * (minX + maxX), 200, 2) << "centred";
    EXPECT_NEAR(0.5f * (minY + maxY), 150, 2);
}

// The parameter is put in front of the program's arguments; the empty one gives the windowed run.
class InputE2E : public testing::TestWithParam<const char*> {};

TEST_P(InputE2E, ScriptedKeysPointersAndPadsReachInput) {
    RunResult run = runGame(std::string(GetParam()) + " --scene RenderCheck --input-script '" +
                            fixturesDir() + "/e2e/input_script.json'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Each line is looked for on its own, so their order is not checked. The last one shows that
    // the script ended the run, as no --frames is given.
    for (const char* line :
         {"input: key down Space", "input: button Submit down", "input: key up Space",
          "input: button Submit up", "input: pointer down -1 at 100,40",
          "input: pointer move -1 at 120,60", "input: pointer up -1 at 120,60",
          "input: button R2 down", "input: axis VerticalPad = 1", "input: key down Escape",
          "input: button Cancel down", "stopped after 8 frames"})
        EXPECT_TRUE(run.saw(line)) << line << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(WindowedAndHeadless, InputE2E, testing::Values("", "--headless"));

// Neither "@N" nor --frames is passed, so the picture must come from the last frame before the
// script's quit.
TEST(RenderE2E, AScreenshotWithoutAFrameShowsWhereTheRunEnded) {
    const auto shot = outputDir("last_frame") / "last.png";
    RunResult run = runGame("--scene RenderCheck --input-script '" + fixturesDir() +
                            "/e2e/input_script.json' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.saw("(1280x720, frame 8)")) << "the script quits after frame 8\n" << run.output;
    Png png;
    EXPECT_TRUE(png.load(shot));
}

/// A copy of the e2e data folder whose settings ask for these shadows.
std::filesystem::path dataWithShadows(const std::filesystem::path& dir, const char* shadows) {
    // The folder is named after the setting, so that two variants can stand side by side in one
    // test's folder.
    const auto data = dir / (std::string("data_") + shadows);
    std::filesystem::copy(fixturesDir() + "/e2e/data", data,
                          std::filesystem::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program starts. It replaces any copied settings file as a whole; for "high" it holds
    // {"render": {"shadows": "high"}}.
    std::ofstream(data / "settings.json") << R"({"render": {"shadows": ")" << shadows << R"("}})";
    return data;
}

struct SunShot {
    RunResult run;
    Png png;
};

SunShot shootSunAndShadow(const std::filesystem::path& dir, const char* shadows) {
    const auto shot = dir / (std::string(shadows) + ".png");
    SunShot s{runGame("--data-dir '" + dataWithShadows(dir, shadows).string() +
                      "' --scene SunAndShadow --frames 3 --screenshot '" + shot.string() + "'"),
              {}};
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. After a failure the caller still gets a SunShot, possibly with an empty picture.
    EXPECT_EQ(s.run.exitCode, 0) << s.run.output;
    EXPECT_TRUE(s.png.load(shot)) << s.run.output;
    return s;
}

// A plain sum from 0 to 3, not a perceptual luminance; it serves only to compare pixels with each
// other.
float brightness(Png::Rgb p) {
    return p.r + p.g + p.b;
}

TEST(RenderE2E, APostCastsItsShadowOnTheGroundTowardsACameraThatSeesTheSun) {
    // outputDir empties the folder, so it is called once here and the path shared by both runs; a
    // call per run would delete the first one's files.
    const auto dir = outputDir("sun_and_shadow");
    SunShot off = shootSunAndShadow(dir, "off");
    SunShot on = shootSunAndShadow(dir, "high");
    // Shows that the written setting reached the renderer; otherwise the comparison below could be
    // between two equal pictures.
    ASSERT_TRUE(on.run.saw("renderer: shadows high")) << on.run.output;
    ASSERT_TRUE(off.run.saw("renderer: shadows off")) << off.run.output;
    ASSERT_EQ(on.png.width, off.png.width);

    std::ifstream in(fixturesDir() + "/e2e/data/scenes/SunAndShadow.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json cam = findObject(scene, "Main Camera");
    // The field of view is not read from the scene here, so the spots land correctly only while
    // the scene's camera agrees with CameraView's default.
    eng::CameraView view;
    view.position = vec3(cam["transform"]["position"]);
    view.rotation = eng::math::euler(vec3(cam["transform"]["rotation"]));
    const nlohmann::json post = findObject(scene, "Post");
    // Multiplying by (1, 0, 1) drops the height, which leaves the point at y = 0 below the post's
    // centre.
    const Vec3 base = vec3(post["transform"]["position"]) * Vec3(1, 0, 1);
    const float halfDepth = 0.5f * vec3(post["transform"]["scale"]).z;
    // Finds the same world point in either picture; both were taken by the same camera.
    const auto pixel = [&](const Png& png, Vec3 world) {
        const Vec3 at = eng::projection::worldToScreen(view, world);
        return png.at(int(at.x), int(at.y));
    };

    // The sun is low behind the post: its shadow runs along the ground towards the camera.
    struct Spot {
        const char* what;
        Vec3 where;
        bool shaded;
    } spots[] = {
        {"ground at the post's foot (no gap under it)", base - Vec3(0, 0, halfDepth + 0.15f), true},
        {"ground in the middle of the shadow", base - Vec3(0, 0, halfDepth + 2), true},
        {"open ground left of the shadow (no acne)", base + Vec3(-3, 0, -2), false},
        {"open ground right of the shadow", base + Vec3(3, 0, -3), false},
        {"open ground near the camera", view.position * Vec3(1, 0, 1) + Vec3(1.5f, 0, 3), false},
    };
    for (const Spot& s : spots) {
        // The picture without shadows gives each spot its own reference, so no absolute ground
        // colour is needed. If a spot's brightness is 1.2 there, a shaded one must fall below 0.9
        // and an open one stay within 1.17 to 1.23.
        const float lit = brightness(pixel(off.png, s.where));
        const float now = brightness(pixel(on.png, s.where));
        if (s.shaded)
            EXPECT_LT(now, 0.75f * lit) << s.what << ": " << now << " against " << lit;
        else
            EXPECT_NEAR(now, lit, 0.03f) << s.what;
    }

    // The sun disc shows where the light comes from, brighter than the sky beside it.
    const Vec3 towardsSun = -(
        eng::math::euler(vec3(findObject(scene, "Sun")["transform"]["rotation"])) * Vec3(0, 0, 1));
    // The sun is only a direction, so a point 100 units along it from the camera stands in for the
    // disc. Any positive distance would project to the same pixel.
    const Vec3 sunAt = eng::projection::worldToScreen(view, view.position + towardsSun * 100.f);
    ASSERT_GT(sunAt.z, 0) << "in front of the camera";
    // The disc must be there whether shadows are on or off.
    for (const Png* png : {&off.png, &on.png}) {
        const Png::Rgb sun = png->at(int(sunAt.x), int(sunAt.y));
        const Png::Rgb sky = png->at(int(sunAt.x) - 120, int(sunAt.y));
        // Taking the smallest channel demands a nearly white pixel; one strong channel would not
        // pass.
        EXPECT_GT(std::min({sun.r, sun.g, sun.b}), 0.9f) << sunAt.x << "," << sunAt.y;
        EXPECT_GT(brightness(sun), brightness(sky) + 0.3f);
        EXPECT_GT(sky.b, sky.r) << "blue sky beside it";
    }
}

// A headless run given --screenshot must still exit with 0, saying why there is no picture and
// leaving no file behind.
TEST(RenderE2E, HeadlessScreenshotsSayTheyCannotBeTaken) {
    const auto shot = outputDir("headless") / "none.png";
    RunResult run =
        runGame("--headless --scene RenderCheck --frames 2 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.saw("no pixels to read")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace fm::e2e
