// Nav meshes built from boxes: which paths they give and what they refuse.
#include "engine/navigation/nav_mesh.h"
#include "base/log.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navigation_types.h"
#include "nav_scene.h"
#include "test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Boxes go into NavMesh::build, and the tests look at the corners findPath writes into the
// caller's array, at the error text, or at the warning a scene logs. A box is a centre and three
// half axes, so it can be tilted by rotating the axes; one that is not walkable is an obstacle.
// findPath returns the number of corners written, which pathLength turns into metres. The settings
// tests feed JSON through navSettingsFrom or parseNavSettings and check that a bad value leaves
// the default and adds one message.
NavBox box(Vec3 center, Vec3 size, bool walkable = true) {
    NavBox b;
    b.center = center;
    b.halfAxes[0] = {size.x / 2, 0, 0};
    b.halfAxes[1] = {0, size.y / 2, 0};
    b.halfAxes[2] = {0, 0, size.z / 2};
    b.walkable = walkable;
    return b;
}

// With 0 or 1 corners the loop does not run and the length is 0.
float pathLength(const Vec3* corners, int n) {
    float total = 0;
    for (int i = 1; i < n; ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// EXPECT records a failure but does not stop, so a null mesh still reaches the caller, which must
// ASSERT on it before use.
std::shared_ptr<NavMesh> buildOrFail(const std::vector<NavBox>& boxes) {
    std::string error;
    auto mesh = NavMesh::build(boxes, {}, error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

TEST(NavMesh, PathsGoAroundObstaclesAndStayOnTheFloor) {
    auto mesh =
        buildOrFail({box({0, -0.5f, 0}, {20, 1, 20}), box({0, 1, 0}, {10, 2, 0.4f}, false)});
    ASSERT_TRUE(mesh);
    Vec3 corners[64];
    int n = mesh->findPath({0, 0, -4}, {0, 0, 4}, corners, 64);
    ASSERT_GE(n, 3);  // start, at least one corner at the wall's end, goal
    EXPECT_NEAR(corners[n - 1].z, 4.0f, 0.05f);
    // The wall's end is 5 m aside and 4 m ahead of the start, so each half of the way is at least
    // hypot(5, 4), about 6.4 m, and the whole about 12.8 m. The 0.1 is slack.
    EXPECT_GT(pathLength(corners, n), 2 * std::hypot(5.0f, 4.0f) - 0.1f);
    // The floor's top is at y 0, so corners near 0 show that the path does not climb over the 2 m
    // wall.
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(corners[i].y, 0.0f, 0.1f);
}

TEST(NavMesh, RampsAreWalkableAndTooSteepOnesAreNot) {
    struct Case {
        float degrees;
        bool reachable;
    } cases[] = {{20, true}, {50, false}};  // the limit is 45 degrees
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // A ground floor, a raised deck at 2 m, and a tilted plank from one to the other.
        float run = 2.0f / std::tan(c.degrees * math::kDeg2Rad);
        // Centred at half the rise and half the run, the plank spans from the ground's edge at z 0
        // to the deck's edge at z = run. At 20 degrees the run is about 5.5 m and the plank about
        // 5.85 m long.
        NavBox plank = box({0, 1, run / 2}, {2, 0.2f, std::hypot(run, 2.0f)});
        // The negative angle about x raises the +z end, where the deck is. Turning the half axes
        // turns the plank about its own centre.
        Quat tilt = math::euler(-c.degrees, 0, 0);
        for (Vec3& a : plank.halfAxes)
            a = tilt * a;
        auto mesh = buildOrFail(
            {box({0, -0.5f, -5}, {6, 1, 10}), box({0, 1.5f, run + 3}, {6, 1, 6}), plank});
        ASSERT_TRUE(mesh);
        Vec3 corners[64];
        int n = mesh->findPath({0, 0, -5}, {0, 2, run + 3}, corners, 64);
        // The steep case must give a path too, one that stops short. So arrival is judged by the
        // last corner and not by n.
        ASSERT_GT(n, 0);
        bool arrived = glm::distance(corners[n - 1], Vec3(0, 2, run + 3)) < 0.2f;
        EXPECT_EQ(arrived, c.reachable);
    }
}

TEST(NavMesh, UnreachableGoalGivesAPartialPathToTheNearestPoint) {
    // Two floors 1 m apart: the goal's floor cannot be reached.
    auto mesh = buildOrFail({box({0, -0.5f, 0}, {4, 1, 4}), box({0, -0.5f, 6}, {4, 1, 4})});
    ASSERT_TRUE(mesh);
    Vec3 corners[16];
    int n = mesh->findPath({0, 0, 0}, {0, 0, 6}, corners, 16);
    ASSERT_GT(n, 0);
    // The start's floor ends at z 2, so the last corner must lie close to that edge but still
    // inside it.
    EXPECT_LT(corners[n - 1].z, 2.0f);
    EXPECT_GT(corners[n - 1].z, 1.0f);
}

TEST(NavMesh, BuildErrorsSayWhy) {
    struct Case {
        // The first case has only an obstacle. The second is walkable but just 0.3 m square, too
        // small for the agent.
        std::vector<NavBox> boxes;
        const char* error;
    } cases[] = {
        {{box({0, 1, 0}, {10, 2, 10}, false)}, "no walkable geometry"},
        {{box({0, -0.5f, 0}, {0.3f, 1, 0.3f})}, "wide and tall enough"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(NavMesh::build(c.boxes, {}, error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(NavigationSystem, SceneWithUnusableBoxesWarnsAndHasNoMesh) {
    // Created before the scene loads, so that the warning is captured.
    log::Capture logs;
    test::TestWorld tw(registerNavigationTypes);
    addNavigation(tw.world());
    // The scene's only box is an obstacle, which leaves nothing to walk on, like the first case of
    // BuildErrorsSayWhy.
    tw.loadScene("Blocked", R"({"objects": [
      {"name": "Block", "components": {"NavObstacle": {"size": [4, 2, 4]}}}]})");
    tw.step();
    EXPECT_EQ(tw.world().subsystem<NavigationSystem>()->meshFor(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("scene Blocked: no nav mesh", log::Level::Warning));
}

TEST(NavSettings, AgentSizesComeFromTheNavigationSectionAndBadValuesKeepDefaults) {
    std::vector<std::string> problems;
    NavBuildSettings s = navSettingsFrom(
        Json::parse(R"({"navigation": {"agentRadius": 0.6, "agentHeight": -1, "agentSize": 2}})"),
        "settings.json", problems);
    // The good radius is applied even though its neighbours in the same section are refused.
    EXPECT_FLOAT_EQ(s.agentRadius, 0.6f);
    EXPECT_FLOAT_EQ(s.agentHeight, NavBuildSettings{}.agentHeight);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "settings.json: navigation.agentHeight: expected a number above 0, got -1",
                  "settings.json: navigation.agentSize: unknown setting"}));
    // A wider agent keeps further from walls: the path around the wall's end swings wider.
    std::vector<NavBox> level{box({0, -0.5f, 0}, {20, 1, 20}),
                              box({0, 1, 0}, {10, 2, 0.4f}, false)};
    std::string error;
    auto thin = NavMesh::build(level, {}, error);
    auto wide = NavMesh::build(level, s, error);
    // Both builds share one error string, but they are checked together, so neither mesh is used
    // unless both exist.
    ASSERT_TRUE(thin && wide) << error;
    Vec3 a[64], b[64];
    float thinLength = pathLength(a, thin->findPath({0, 0, -4}, {0, 0, 4}, a, 64));
    float wideLength = pathLength(b, wide->findPath({0, 0, -4}, {0, 0, 4}, b, 64));
    EXPECT_GT(wideLength, thinLength + 0.2f);
}

TEST(NavSettings, WrongKindsAndNumbersPastFloatRangeKeepTheDefaults) {
    // 1e39 fits a double but is past the largest float, about 3.4e38. The other rows give a
    // string, an array, and a section that is not an object.
    struct Row {
        const char* navigation;
        const char* problem;
    } rows[] = {
        {R"({"cellSize": 1e39})", "settings.json: navigation.cellSize: number 1e+39 is too large"},
        {R"({"cellSize": "0.1"})", "settings.json: navigation.cellSize: expected a number above 0"},
        {R"({"agentMaxSlope": [45]})",
         "settings.json: navigation.agentMaxSlope: expected a number"},
        {R"([0.3])", "settings.json: navigation: expected an object, got [0.3]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.navigation);
        std::vector<std::string> problems;
        NavBuildSettings s =
            navSettingsFrom(Json::parse(std::string(R"({"navigation": )") + r.navigation + "}"),
                            "settings.json", problems);
        // Both settings are checked for every row, so a bad value for one must not disturb the
        // other either.
        EXPECT_FLOAT_EQ(s.cellSize, NavBuildSettings{}.cellSize);
        EXPECT_FLOAT_EQ(s.agentMaxSlope, NavBuildSettings{}.agentMaxSlope);
        ASSERT_EQ(problems.size(), 1u);
        // rfind with position 0 can match only at the start, so a row may leave out the end of its
        // message.
        EXPECT_EQ(problems[0].rfind(r.problem, 0), 0u) << problems[0];
    }
}

TEST(NavSettings, TheTextEntryPointNeverThrows) {
    // 1e999 is past even the range of a double, "{" is cut short, and "[1]" is valid JSON but not
    // an object. All three must come back as one error and the defaults.
    for (const char* text : {R"({"navigation": {"cellSize": 1e999}})", "{", "[1]"}) {
        SCOPED_TRACE(text);
        // A new context for each text keeps the error count to that text alone.
        ReadContext ctx("settings.json");
        NavBuildSettings s = parseNavSettings(text, ctx);
        EXPECT_FLOAT_EQ(s.cellSize, NavBuildSettings{}.cellSize);
        EXPECT_EQ(ctx.errors().size(), 1u);
    }
    ReadContext ctx("settings.json");
    EXPECT_FLOAT_EQ(parseNavSettings(R"({"navigation": {"cellSize": 0.2}})", ctx).cellSize, 0.2f);
    EXPECT_TRUE(ctx.ok());
}

}  // namespace
}  // namespace eng
