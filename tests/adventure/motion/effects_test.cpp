// The effect behaviours: fading debris, the explosion push and breakable objects.
#include "adventure/motion/HitAndDestroy.h"
#include "core/PlayerManager.h"
#include "economy/EconomyRefs.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/TimedRemoval.h"
#include "motion_world.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace fm::test {
namespace {

// Debris that starts fading after one second; `fadeFrames` counts every frame of the fade,
// the first of which writes the full colour.
struct FadeRow {
    // Colour steps are per frame, not per second: speed 1 fits ten writes of 1, 0.9 and so on down
    // to 0.1, speed 2 six writes from 1 down to 0 in steps of 0.2. The third row repeats speed 2
    // with longer frames and expects the same count.
    float fadeSpeed, dt;
    int fadeFrames;
    float lastAlpha;
};

TEST(DestroyAfter, FadesItsOwnCopyInAFixedNumberOfFramesThenGoes) {
    for (const FadeRow& r :
         {FadeRow{1, 0.02f, 10, 0.1f}, FadeRow{2, 0.02f, 6, 0}, FadeRow{2, 0.05f, 6, 0}}) {
        SCOPED_TRACE("fade speed " + std::to_string(r.fadeSpeed) + ", frames of " +
                     std::to_string(r.dt) + " s");
        MotionWorld m;
        m.load(R"({"name": "Debris", "components": {
                     "MeshRenderer": {"mesh": "Box", "material": "White"},
                     "DestroyAfter": {"destroyTime": 1, "fadeSpeed": )" +
               std::to_string(r.fadeSpeed) + R"(}}},
                   {"name": "Other", "components": {
                     "MeshRenderer": {"mesh": "Box", "material": "White"}}})");
        // Both objects name the material White. The last check reads it through Other, so it has
        // to be there before Debris starts to fade.
        ASSERT_NE(m.component<eng::MeshRenderer>("Other").sharedMaterial(), nullptr);
        int framesBelowOne = 0;
        float lastAlpha = 1, firstFadeAt = -1;
        // The cap of 400 frames, about 8 s at 0.02 s, lies well past delay plus fade, so debris
        // that stays fails the checks below instead of looping forever.
        for (int frame = 1; frame < 400 && m.world().find("Debris"); ++frame) {
            m.step(1, r.dt);
            // The step may just have removed Debris, and component() throws for an object that is
            // gone, so the lookup is repeated before the colour is read.
            if (!m.world().find("Debris")) break;
            const float alpha = m.component<eng::MeshRenderer>("Debris").sharedMaterial()->color.a;
            if (alpha < 1) {
                // Time is counted in frames stepped here. The frame run by load() and the fade
                // frame that still shows full colour are not seen, which is why the bound below
                // allows three frames.
                if (firstFadeAt < 0) firstFadeAt = frame * r.dt;
                ++framesBelowOne;
                lastAlpha = alpha;
            }
        }
        // The first fade frame comes once destroyTime has passed and writes the full colour.
        EXPECT_GT(firstFadeAt, 1);
        // For frames of 0.02 s the window is 1 to 1.06 s, for 0.05 s it is 1 to 1.15 s.
        EXPECT_LT(firstFadeAt, 1 + 3 * r.dt);
        EXPECT_EQ(m.world().find("Debris"), nullptr) << "removed after the fade";
        // The first fade frame leaves alpha at 1 and is not counted above, so ten fade frames give
        // nine below one.
        EXPECT_EQ(framesBelowOne, r.fadeFrames - 1);
        EXPECT_NEAR(lastAlpha, r.lastAlpha, 1e-4);
        EXPECT_FLOAT_EQ(m.component<eng::MeshRenderer>("Other").sharedMaterial()->color.a, 1)
            << "the shared material stays opaque";
    }
}

// Gravity is off, so a ball's velocity comes from what pushes it and not from falling. The name
// goes into the JSON as it is and must not hold quotes.
std::string looseBall(const std::string& name, eng::Vec3 p) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(p.x) +
           ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + R"(]},
      "components": {"SphereCollider": {"radius": 0.25},
                     "Rigidbody": {"mass": 1, "useGravity": false}}})";
}

TEST(ExplosionForce, PushesBodiesAwayLessWithDistanceAndNothingOutOfReach) {
    MotionWorld m;
    // With the blast at the origin and its centre at (0, -1, 0), Near is √5 ≈ 2.24 away, Mid √26 ≈
    // 5.10 and Far √145 ≈ 12.04, past the reach of 10. Wall has a collider but no Rigidbody, so it
    // must not move.
    m.load(looseBall("Near", {2, 0, 0}) + ", " + looseBall("Mid", {5, 0, 0}) + ", " +
           looseBall("Behind", {-2, 0, 0}) + ", " + looseBall("Far", {12, 0, 0}) + ", " +
           R"({"name": "Wall", "transform": {"position": [0, 0, 3]},
               "components": {"BoxCollider": {}}},
              {"name": "Blast", "components": {"ExplosionForce": {"explosionForce": 4}}})");
    m.step(3);
    auto velocity = [&](const char* n) { return m.component<eng::Rigidbody>(n).velocity(); };
    const eng::Vec3 near = velocity("Near"), mid = velocity("Mid");
    EXPECT_GT(near.x, 0);
    EXPECT_GT(near.y, 0) << "the lowered centre lifts what it pushes";
    EXPECT_LT(velocity("Behind").x, 0);
    EXPECT_GT(mid.x, 0);
    // Impulse ∝ 1 − d/10, d measured from the centre lowered by 1.
    const float expectedRatio = (1 - std::sqrt(5.0f) / 10) / (1 - std::sqrt(26.0f) / 10);
    // Dividing the two speeds cancels the force and the equal masses, leaving only the falloff:
    // 0.776 / 0.490 ≈ 1.58, with five percent allowed.
    EXPECT_NEAR(glm::length(near) / glm::length(mid), expectedRatio, 0.05f * expectedRatio);
    // Exact zero is a fair demand here, since without gravity or a push nothing changes the
    // velocity.
    EXPECT_EQ(velocity("Far"), eng::Vec3(0, 0, 0));
    EXPECT_EQ(m.object("Wall").transform().position(), eng::Vec3(0, 0, 3));
}

/// The broken model carries a long TimedRemoval and the reward an EventCounter, so both
/// can be counted; the jar is turned so a copy that kept its rotation would show.
void addBreakTemplates(MotionWorld& m) {
    // The names must match the ones jar() and the reward fields use. The tests register them
    // before loading the jars.
    m.cw.tw.addTemplate(
        "TestBroken", R"({"name": "TestBroken", "components": {"TimedRemoval": {"delay": 100}}})");
    m.cw.tw.addTemplate("TestReward",
                        R"({"name": "TestReward", "components": {"EventCounter": {}}})");
}

// `fields` is a list body without a leading comma, which is added here only when there is
// something to add. Each jar stands at the same spot, so the expected places of copies and rewards
// are the same for all.
std::string jar(const std::string& name, const std::string& fields = "") {
    return R"({"name": ")" + name +
           R"(", "transform": {"position": [0, 1, 0], "rotation": [0, 45, 0]},
      "components": {"BoxCollider": {}, "HitAndDestroy": {
        "DestroyedObject": "TestBroken", "OnDestroyEvent": )" +
           countEvent() + (fields.empty() ? "" : ", " + fields) + "}}}";
}

// Counts by component, not by name, so it holds only while the broken model is the one thing in
// the scene with a TimedRemoval.
std::size_t brokenCopies(MotionWorld& m) {
    return m.world().findObjectsOfType<TimedRemoval>().size();
}

std::vector<eng::GameObject*> rewards(MotionWorld& m) {
    std::vector<eng::GameObject*> out;
    // The scene's own Counter carries the same component as the reward and is left out by name.
    for (EventCounter* c : m.world().findObjectsOfType<EventCounter>())
        if (c->gameObject().name() != "Counter") out.push_back(&c->gameObject());
    return out;
}

TEST(HitAndDestroy, BreaksWhenHitAtExactlyItsForceAndNotBelow) {
    struct Row {
        float speed;
        bool breaks;
    };
    // The ball has mass 1, so its momentum equals its speed in number. The rows sit just below the
    // limit, on it and well above it.
    for (const Row& r : {Row{14.5f, false}, Row{15, true}, Row{30, true}}) {
        SCOPED_TRACE("hit at " + std::to_string(r.speed) + " m/s");
        MotionWorld m;
        addBreakTemplates(m);
        m.load(jar("Jar") + ", " + looseBall("Ball", {-3, 1, 0}) + ", " + counterObject());
        // Set after load(), so the frame that load() runs uses up none of the approach. Even 14.5
        // m/s covers the 3 m between the centres in about 0.21 s, within the 0.4 s stepped below.
        m.component<eng::Rigidbody>("Ball").setVelocity({r.speed, 0, 0});
        m.step(20);
        EXPECT_EQ(m.world().find("Jar") == nullptr, r.breaks);
        EXPECT_EQ(brokenCopies(m), r.breaks ? 1u : 0u);
        EXPECT_EQ(m.counted(), r.breaks ? 1 : 0);
    }
}

TEST(HitAndDestroy, BreaksOnceWhateverHitsItAgainBeforeItIsGone) {
    MotionWorld m;
    addBreakTemplates(m);
    m.load(jar("Jar") + ", " + counterObject());
    auto& jarBehaviour = m.component<HitAndDestroy>("Jar");
    // Two calls with no step between them stand for two hits in one frame. The reference is not
    // used after the step, when the jar is gone.
    jarBehaviour.DestroyIt();
    jarBehaviour.DestroyIt();
    m.step();
    EXPECT_EQ(m.world().find("Jar"), nullptr);
    EXPECT_EQ(brokenCopies(m), 1u);
    EXPECT_EQ(m.counted(), 1);
    const eng::Transform& piece = m.world().findObjectOfType<TimedRemoval>()->transform();
    EXPECT_EQ(piece.position(), eng::Vec3(0, 1, 0));
    EXPECT_LT(eng::math::angle(piece.rotation(), eng::math::euler(0, 45, 0)), 0.01f)
        << "the broken model takes the object's place and turn";
}

// Ten jars broken with the player's luck plus the added chance against a draw in [0, 1].
struct DropRow {
    // The sums 0, 1.1 and 1 lie at or beyond the ends of the draw's range, so each row expects
    // none or all ten and the result does not hang on the random numbers.
    float luck, addedDropChance;
    std::size_t drops;
};

TEST(HitAndDestroy, DropsItsRewardWithTheLuckChanceAboveTheObjectUnturned) {
    for (const DropRow& r : {DropRow{0, 0, 0}, DropRow{0.5f, 0.6f, 10}, DropRow{1, 0, 10}}) {
        SCOPED_TRACE("luck " + std::to_string(r.luck) + " + " + std::to_string(r.addedDropChance));
        MotionWorld m;
        addBreakTemplates(m);
        std::string jars = counterObject();
        const std::string fields =
            R"("popReward": "TestReward", "addedDropChance": )" + std::to_string(r.addedDropChance);
        for (int i = 0; i < 10; ++i)
            jars += ", " + jar("Jar" + std::to_string(i), fields);
        m.load(jars);
        // The PlayerManager arrives with load(), so the luck can only be set after it, and it must
        // be set before a jar breaks.
        registryManager<PlayerManager>(m.world())->luck = r.luck;
        for (HitAndDestroy* j : m.world().findObjectsOfType<HitAndDestroy>())
            j->DestroyIt();
        m.step();
        const auto dropped = rewards(m);
        EXPECT_EQ(dropped.size(), r.drops);
        for (eng::GameObject* reward : dropped) {
            // Half a unit above the jars' height of 1. The jars are turned by 45° while the reward
            // must have no rotation, so a copied turn would fail the next check.
            EXPECT_EQ(reward->transform().position(), eng::Vec3(0, 1.5f, 0));
            EXPECT_EQ(reward->transform().rotation(), eng::math::identity());
        }
    }
}

}  // namespace
}  // namespace fm::test
