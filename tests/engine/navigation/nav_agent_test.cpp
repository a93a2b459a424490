// An agent in a scene: it walks around walls, arrives, stops, resumes and follows warps.
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navigation_types.h"
#include "engine/scene/transform.h"
#include "nav_scene.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// One walker is driven over the walled floor: the tests give it a destination, step the world, and
// read its path, velocity and transform. AgentScene registers navigation, loads the scene with
// this text added, and steps once before it fetches the agent. The text begins with a comma
// because walledFloorScene puts it straight after its last object. The walker starts at z -4 and
// the wall covers x -5 to 5 at z 0, so a goal at z 4 can only be reached around one end.
constexpr const char* kAgent = R"(,
  {"name": "Walker", "transform": {"position": [0, 0, -4]},
   "components": {"NavMeshAgent": {"speed": 3, "acceleration": 20, "angularSpeed": 720,
                                   "stoppingDistance": 0.2}}})";

// The agent pointer belongs to the loaded scene. After the scene is loaded again it must be
// fetched anew, as the reload test does.
struct AgentScene {
    test::TestWorld tw{registerNavigationTypes};
    NavMeshAgent* agent = nullptr;
    AgentScene() {
        addNavigation(tw.world());
        tw.loadScene("Walled", test::walledFloorScene(kAgent));
        tw.step();
        agent = tw.find("Walker")->getComponent<NavMeshAgent>();
    }
    Vec3 position() const { return agent->transform().position(); }
    // Tests the agent's position as a point against the wall's half sizes, 5 m in x and 0.2 m in
    // z. Height is not looked at.
    bool insideWall() const {
        Vec3 p = position();
        return std::abs(p.x) < 5.0f && std::abs(p.z) < 0.2f;
    }
};

TEST(NavMeshAgent, WalksAroundAWallToItsGoalAndReportsArrival) {
    AgentScene s;
    const Vec3 goal(0, 0, 4);
    ASSERT_TRUE(s.agent->setDestination(goal));
    // No step has run since setDestination, so the path and its length must be there as soon as it
    // returns.
    EXPECT_TRUE(s.agent->hasPath());
    // The way round the wall's end is far longer than the 8 m straight line.
    EXPECT_GT(s.agent->remainingDistance(), 12.0f);

    int frames = 0;
    float longest = 0;
    bool facedAlongVelocity = false;
    // The cap of 1000 frames ends the loop for an agent that never arrives; the assertion after
    // the loop tells that case from an arrival.
    while (s.agent->hasPath() && frames < 1000) {
        s.tw.step();
        ++frames;
        ASSERT_FALSE(s.insideWall()) << "frame " << frames;
        Vec3 v = s.agent->velocity();
        longest = std::max(longest, glm::length(v));
        // Direction means little near zero speed, so facing is judged only above 2 m/s. A dot
        // product over 0.99 is within about 8 degrees.
        if (glm::length(v) > 2.0f &&
            glm::dot(glm::normalize(v), s.agent->transform().forward()) > 0.99f)
            facedAlongVelocity = true;
    }
    ASSERT_FALSE(s.agent->hasPath()) << "still walking after " << frames << " frames";
    EXPECT_FLOAT_EQ(s.agent->remainingDistance(), 0.0f);
    EXPECT_EQ(s.agent->velocity(), Vec3(0));
    // The agent may stop as soon as it is within its stoppingDistance of 0.2; the 0.05 is slack.
    EXPECT_LE(glm::distance(s.position(), goal), 0.2f + 0.05f);
    EXPECT_LE(longest, 3.0f + 1e-3f);
    // 12 m at the top speed of 3 m/s takes 4 s, which is 200 frames of 0.02 s.
    EXPECT_GT(frames, 12.0f / 3.0f / 0.02f);  // it cannot have cut through the wall
    EXPECT_TRUE(facedAlongVelocity);
}

TEST(NavMeshAgent, StoppedKeepsItsPathAndResumes) {
    AgentScene s;
    // This goal lies straight along -x on the walker's own side of the wall, so progress can be
    // read from x alone.
    s.agent->setDestination({-8, 0, -4});
    s.tw.step(10);
    s.agent->setIsStopped(true);
    // The speed is cleared as well, so the exact position check below does not depend on how the
    // agent would brake.
    s.agent->setVelocity(Vec3(0));
    Vec3 held = s.position();
    s.tw.step(20);
    EXPECT_EQ(s.position(), held);
    EXPECT_TRUE(s.agent->hasPath());
    EXPECT_EQ(s.agent->desiredVelocity(), Vec3(0));
    s.agent->setIsStopped(false);
    s.tw.step(20);
    EXPECT_LT(s.position().x, held.x - 1.0f);
}

TEST(NavMeshAgent, MovingItsObjectWarpsTheAgentAndKeepsTheDestination) {
    AgentScene s;
    s.agent->setDestination({0, 0, 4});
    s.tw.step(5);
    // Placed beyond the wall, the goal is now a short straight walk.
    s.agent->transform().setPosition({0, 0, 2});
    s.tw.step();
    // From z 2 to z 4 is 2 m, while the way round the wall is over 12, so a distance under 2 shows
    // the path now starts from the new place.
    EXPECT_LT(s.agent->remainingDistance(), 2.0f);
    s.tw.step(100);
    EXPECT_FALSE(s.agent->hasPath());
    EXPECT_LE(glm::distance(s.position(), Vec3(0, 0, 4)), 0.25f);
}

TEST(NavMeshAgent, DestinationOffTheMeshGivesNoPath) {
    AgentScene s;
    // The floor ends at z 10, so this goal is 30 m past its edge.
    EXPECT_FALSE(s.agent->setDestination({0, 0, 40}));
    EXPECT_FALSE(s.agent->hasPath());
    EXPECT_FLOAT_EQ(s.agent->remainingDistance(), 0.0f);
    Vec3 before = s.position();
    // The version also shows a write that puts back the same position, which comparing positions
    // would miss.
    std::uint32_t version = s.agent->transform().version();
    s.tw.step(10);
    EXPECT_EQ(s.position(), before);
    EXPECT_EQ(s.agent->transform().version(), version);  // a still agent does not touch it
}

TEST(NavMeshAgent, ReloadedSceneReusesItsCachedMesh) {
    AgentScene s;
    auto* nav = s.tw.world().subsystem<NavigationSystem>();
    auto first = nav->meshFor(s.agent->gameObject().scene());
    ASSERT_NE(first, nullptr);
    s.tw.world().scenes().loadScene("Walled");
    s.tw.step();
    auto* agent = s.tw.find("Walker")->getComponent<NavMeshAgent>();
    // Compares the meshes themselves, not their contents: a rebuilt mesh with the same shape would
    // fail.
    EXPECT_EQ(nav->meshFor(agent->gameObject().scene()), first);
    EXPECT_TRUE(agent->setDestination({0, 0, 4}));
}

}  // namespace
}  // namespace eng
