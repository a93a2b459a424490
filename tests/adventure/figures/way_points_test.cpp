// The way-point walker: where it stops, how long it pauses, the loop back to the first point,
// its speed from the level's time scale and its walking sound; the model swap.
#include "adventure/figures/ReplaceModel.h"
#include "adventure/figures/WayPoints.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "figures_world.h"
#include "world/SoundManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm::test {
namespace {

// All three lie on the floor, which reaches 10 m from the origin each way. The walk from the
// origin to the first is about 5.66 m, and the legs after it are 8, 8.94 and 8.94 m.
const eng::Vec3 kPoints[] = {{4, 0, -4}, {-4, 0, -4}, {0, 0, 4}};

/// A walker at the origin with `fields` added to its WayPoints, the three points above and a
/// walking sound; `extra` adds objects.
std::string walkerScene(const std::string& fields, const std::string& extra = "") {
    std::string points;
    for (int i = 0; i < 3; ++i) {
        const eng::Vec3 p = kPoints[i];
        // Every point brings its own leading comma, so the text can follow the floor object
        // directly. The names P0 to P2 must match the references in the walker's Points.
        points += R"(, {"name": "P)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                  std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                  "]}}";
    }
    return floorObject() + points + R"(,
      {"name": "Walker", "components": {
        "NavMeshAgent": {"acceleration": 50, "stoppingDistance": 0.1},
        "AudioSource": {"clip": "coin", "playOnAwake": false},
        "WayPoints": {"Points": ["@/P0", "@/P1", "@/P2"], "WalkAudioSourceNotVR": "@/Walker:AudioSource")" +
           (fields.empty() ? "" : ", " + fields) + "}}}" + extra;
}

// Loads a walker scene and starts the walk at once, so a test begins with the walker under way to
// point 0. The two waiting methods belong in turn: walkToArrival while it walks, pause once it has
// arrived.
struct Walk {
    FiguresWorld f;
    WayPoints* walker = nullptr;
    explicit Walk(const std::string& fields, const std::string& extra = "") {
        f.load(walkerScene(fields, extra));
        walker = &f.get<WayPoints>("Walker");
        walker->StartAnimation();
    }
    eng::Vec3 position() { return walker->transform().position(); }
    // The agent stops 0.1 m short of its goal, so arrival is judged with 0.3 m to spare.
    bool at(int point) { return glm::distance(position(), kPoints[point]) < 0.3f; }
    bool sounding() { return f.get<eng::AudioSource>("Walker").isPlaying(); }
    /// Steps until the walk toward the current point ends; the seconds it took.
    float walkToArrival() {
        int frames = 0;
        // The cap of 2000 frames is 40 s. The longest leg takes about 9 s at speed 1, so only a
        // walker that never arrives reaches the cap, and the test then fails instead of hanging.
        while (walker->isRunning && frames < 2000) {
            f.step();
            ++frames;
        }
        EXPECT_FALSE(walker->isRunning) << "never arrived at point " << walker->currentWayPoint;
        return frames * 0.02f;
    }
    /// Steps until the pause at a point ends; the seconds it lasted.
    float pause() {
        int frames = 0;
        // Called while the walker is still walking, this returns 0 at once. If the walk never
        // resumes, it gives up after 2000 frames and returns 40, so a test that cares has to check
        // the value.
        while (!walker->isRunning && frames < 2000) {
            f.step();
            ++frames;
        }
        return frames * 0.02f;
    }
};

TEST(WayPoints, WithoutLoopStopsAtTheFirstPointAndStaysThere) {
    Walk w("\"loopTraject\": false");
    w.walkToArrival();
    EXPECT_TRUE(w.at(0)) << w.position().x << ", " << w.position().z;
    // Three times the ten-second pause of the looping walk, so a walker that meant to go on would
    // have left the point by now.
    w.f.stepSeconds(30);
    EXPECT_TRUE(w.at(0));
    EXPECT_FALSE(w.walker->isRunning);
    EXPECT_EQ(w.walker->currentWayPoint, 0);
}

TEST(WayPoints, PausesTenSecondsAtEachPointAndLoopsBackToTheFirst) {
    Walk w("");
    std::vector<int> reached;
    // Three legs visit each point once; the fourth is needed to see the index wrap from 2 back to
    // 0.
    for (int leg = 0; leg < 4; ++leg) {
        w.walkToArrival();
        reached.push_back(w.walker->currentWayPoint);
        EXPECT_TRUE(w.at(w.walker->currentWayPoint)) << "leg " << leg;
        // The tolerance of 0.05 s allows the pause to be off by two frames of 0.02 s.
        EXPECT_NEAR(w.pause(), 10.0f, 0.05f) << "leg " << leg;
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
}

TEST(WayPoints, WalksAtTheLevelTimeScaleAndAtOneWithoutLevelParameters) {
    struct Row {
        const char* level;
        float speed;
    };
    const Row rows[] = {
        {"", 1.0f},
        {R"(, {"name": "Level", "components": {"LevelParameters": {"m_timeScale": 2}}})", 2.0f},
    };
    for (const Row& r : rows) {
        Walk w("", r.level);
        w.f.step();
        EXPECT_FLOAT_EQ(w.f.get<eng::NavMeshAgent>("Walker").speed, r.speed) << r.level;
        // The first leg of about 5.66 m should take about 5.66 s at speed 1 and 2.83 s at speed 2.
        // The margin covers speeding up and stopping short of the point.
        EXPECT_NEAR(w.walkToArrival(), glm::length(kPoints[0]) / r.speed, 0.3f) << r.level;
    }
}

TEST(WayPoints, MutedOrDeadWalksSilentlyAndUnmutingTakesEffectAtTheNextWalk) {
    struct Row {
        bool mute, dead, sounds;
    };
    const Row rows[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Row& r : rows) {
        FiguresWorld f;
        f.load(walkerScene("\"waitTime\": 1"));
        SoundManager* sound = SoundManager::of(f.world());
        ASSERT_NE(sound, nullptr);
        // Mute and isDead are set before the walk starts, because the walker settles whether to
        // sound at that moment.
        sound->mute = r.mute;
        auto& walker = f.get<WayPoints>("Walker");
        walker.isDead = r.dead;
        const eng::Vec3 from = walker.transform().position();
        walker.StartAnimation();
        f.stepSeconds(1);
        EXPECT_EQ(f.get<eng::AudioSource>("Walker").isPlaying(), r.sounds)
            << "mute " << r.mute << " dead " << r.dead;
        // Being silent must not mean standing still: the muted and the dead walker have to move as
        // well.
        EXPECT_GT(glm::distance(walker.transform().position(), from), 0.5f) << "it walks";
    }

    Walk w("\"waitTime\": 1");
    SoundManager::of(w.f.world())->mute = true;
    // The constructor has already started a walk with the sound on, so the walk is started again
    // under mute to get a silent one.
    w.walker->StartAnimation();
    w.f.step();
    ASSERT_FALSE(w.sounding());
    SoundManager::of(w.f.world())->mute = false;
    w.f.stepSeconds(1);
    EXPECT_FALSE(w.sounding()) << "the walk under way stays silent";
    w.walkToArrival();
    // pause returns on the frame the next walk begins, so the sound is checked right at its start.
    w.pause();
    EXPECT_TRUE(w.sounding()) << "the next walk has its sound";
}

TEST(WayPoints, StopCancelsThePauseAndTheLastDestinationIsWalkedToSilently) {
    Walk w("\"waitTime\": 1");
    w.walkToArrival();
    w.walker->StopAnimation();
    // Five seconds is well past the waitTime of 1, so a pause still running would have sent the
    // walker on to the next point.
    w.f.stepSeconds(5);
    EXPECT_TRUE(w.at(0));
    EXPECT_FALSE(w.walker->isRunning);

    w.walker->SetToLastDestination();
    EXPECT_EQ(w.walker->currentWayPoint, 2);
    // From point 0 to point 2 is about 8.94 m, some 9 s at speed 1, so 12 s is enough to get
    // there.
    w.f.stepSeconds(12);
    EXPECT_TRUE(w.at(2)) << w.position().x << ", " << w.position().z;
    // This walk goes by without isRunning being set, so walkToArrival could not be used to wait
    // for it.
    EXPECT_FALSE(w.walker->isRunning);
    EXPECT_FALSE(w.sounding());
    w.f.stepSeconds(5);
    EXPECT_TRUE(w.at(2)) << "no arrival check, so no walk on";
}

// The statue has a position and a rotation of its own, so a copy left at the origin or unturned
// would be noticed. Rubble is a template name, and each test adds that template before loading the
// scene.
const char* kSwap =
    R"({"name": "Statue", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]}},
    {"name": "Swap", "components": {"ReplaceModel": {"originalModel": "@/Statue",
                                                      "destroyedModel": "Rubble"}}})";

TEST(ReplaceModel, StartPutsTheBrokenCopyInPlaceAndResetBringsTheModelBack) {
    FiguresWorld f;
    f.cw.tw.addTemplate("Rubble", R"({"name": "Rubble"})");
    f.load(kSwap);
    auto& swap = f.get<ReplaceModel>("Swap");
    // The reference is taken while the statue is still active, since find would not see it after
    // the swap has hidden it.
    eng::GameObject& statue = f.find("Statue");
    swap.StartAnimation();
    eng::GameObject* copy = swap.instanciatedDestroyedModel.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), eng::Vec3(1, 2, 3));
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_FALSE(statue.activeSelf());
    swap.reset();
    // A frame passes before the checks, so the copy only has to be gone by the next frame and not
    // the moment reset returns.
    f.step();
    EXPECT_TRUE(statue.activeSelf());
    EXPECT_EQ(swap.instanciatedDestroyedModel.get(), nullptr);
    EXPECT_EQ(f.world().find("Rubble(Clone)"), nullptr);
}

TEST(ReplaceModel, ResetWithoutAStartOnlyShowsTheModel) {
    FiguresWorld f;
    f.cw.tw.addTemplate("Rubble", R"({"name": "Rubble"})");
    f.load(kSwap);
    eng::GameObject& statue = f.find("Statue");
    // The statue is hidden by hand, so reset has something to show but no broken copy to remove.
    statue.setActive(false);
    auto& swap = f.get<ReplaceModel>("Swap");
    swap.reset();
    EXPECT_TRUE(statue.activeSelf());
    EXPECT_EQ(swap.instanciatedDestroyedModel.get(), nullptr);
}

}  // namespace
}  // namespace fm::test
