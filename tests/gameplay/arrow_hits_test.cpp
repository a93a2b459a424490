// Arrows against target zones, wood, the player and the floor; what a hit scores.
#include "base/log.h"
#include "core/ItemsId.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "engine/uikit/text.h"
#include "gameplay/AlmostHit.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowHit.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/HitScoreDisplay.h"
#include "gameplay/SimpleTarget.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace fm::test {
namespace {

// Range registers this as the HitText template, the name the targets use for their impact effect.
// The label's colour is deliberately not red, so a test that finds red text knows the hit has set
// it.
const char* kHitText =
    R"({"name": "HitText", "components": {"HitScoreDisplay": {"text": "./Label:Text"}},
    "children": [{"name": "Label", "components": {"Text": {"color": [0, 0.5, 1, 1]}}}]})";

/// A target at z = 5 whose two zones lie one behind the other along the arrow's path.
std::string target(const char* firstZone, const char* secondZone, bool hitOnce, bool destroy) {
    // Builds one trigger zone, 2 m square and 0.2 m deep. With the target at z = 5, the zones at
    // offsets 0 and 0.5 fill 4.9 to 5.1 and 5.4 to 5.6, so an arrow flying along +z has left the
    // first before it enters the second. Both report to the same SimpleTarget.
    auto zone = [](const char* name, const char* kind, float z) {
        return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [0, 0, )" +
               std::to_string(z) + R"(]}, "components": {
            "BoxCollider": {"isTrigger": true, "size": [2, 2, 0.2]},
            "ArrowHit": {"hitType": ")" +
               kind + R"(", "simpleTarget": "@/Targets/Target:SimpleTarget"}}})";
    };
    // The two spares have no collider, so no arrow can hit them. They bring the targets under
    // Targets to three, and one hit therefore leaves others standing.
    return std::string(R"({"name": "Targets", "tag": "TargetParent", "children": [
        {"name": "Target", "transform": {"position": [0, 1, 5]}, "components": {"SimpleTarget": {
           "m_ImpactEffect": "HitText", "hitAchievmentsPrefix": "HitTargets",
           "perfectHitAchievmentsPrefix": "PerfectHits", "m_hitOnlyOnce": )") +
           (hitOnce ? "true" : "false") + R"(, "destroyWhenHit": )" + (destroy ? "true" : "false") +
           R"(}}, "children": [)" + zone("First", firstZone, 0) + ", " +
           zone("Second", secondZone, 0.5f) +
           R"(]}, {"name": "Spare", "components": {"SimpleTarget": {}}}, {"name": "Spare2", "components": {"SimpleTarget": {}}}]})";
}

struct Range {
    std::unique_ptr<GameplayWorld> g = std::make_unique<GameplayWorld>();

    // Templates are added before the level is loaded, as its objects name them. Note that the
    // session is not started here.
    explicit Range(const std::string& objects) {
        g->loadManagers();
        addTestArrow(*g);
        g->tw().addTemplate("HitText", kHitText);
        // The separating comma is left out when there are no extra objects, or the JSON list would
        // end in one.
        g->loadLevel(R"({"name": "Session", "components": {"ArcherLevelController": {}}}, )" +
                     levelParameters(6) + (objects.empty() ? "" : ", " + objects));
    }
    /// A released arrow at `from` flying at `velocity`.
    ArrowManager& fire(eng::Vec3 from, eng::Vec3 velocity,
                       const char* arrowTemplate = "TestArrow") {
        // The arrow gets its body and velocity before Shot() is called. No step runs here, so it
        // is still at its start when the caller gets it. The returned reference dies with the
        // arrow; a test that outlasts its lifetime needs an eng::Ref.
        eng::GameObject* proto = g->world().templates().get(arrowTemplate);
        eng::GameObject& arrow =
            g->world().instantiate(*proto, from, eng::math::lookRotation(velocity));
        auto& body = arrow.addComponent<eng::Rigidbody>();
        body.setMass(0.05f);
        // At 30 m/s an arrow covers 0.6 m per 0.02 s step, more than the depth of a zone (0.2 m)
        // or of the wall (0.5 m), and could otherwise pass through between two positions.
        body.setCollisionDetection(eng::Rigidbody::Detection::Continuous);
        body.setVelocity(velocity);
        auto* manager = arrow.getComponent<ArrowManager>();
        manager->Shot();
        return *manager;
    }
    ArcherLevelController& session() {
        return *g->world().find("Session")->getComponent<ArcherLevelController>();
    }
    int achievment(const char* id) {
        return registryManager<AchievmentManager>(g->world())->getAchievmentValue(id);
    }
    // Collects the texts of the displays present at the moment of the call, in the order the
    // search returns them. The one test that expects two texts expects equal ones, so that order
    // doesn't matter to it.
    std::vector<std::string> hitTexts() {
        std::vector<std::string> out;
        for (HitScoreDisplay* d : g->world().findObjectsOfType<HitScoreDisplay>())
            out.push_back(d->text->getText());
        return out;
    }
};

TEST(TargetZones, TheFirstZoneTheArrowTouchesDecidesTheHit) {
    struct Case {
        const char* first;
        const char* second;
        int points, xp, perfectAchievment, hitAchievment;
        std::vector<std::string> texts;
    };
    // Perfect and normal hits both give one point and differ in experience, 20 against 10, and in
    // the perfect-hit achievement.
    const Case cases[] = {
        {"PERFECT", "NORMAL", 1, 20, 1, 1, {"Perfect!"}},
        {"NORMAL", "PERFECT", 1, 10, 0, 1, {"Nice!"}},
        {"ALMOST", "PERFECT", 0, 0, 0, 0, {}},  // an almost zone uses the target up unscored
    };
    for (const Case& c : cases) {
        Range range(target(c.first, c.second, true, false));
        range.fire({0, 1, 0}, {0, 0, 30});
        range.g->step(30);
        SCOPED_TRACE(c.first);
        EXPECT_EQ(range.session().m_points, c.points);
        EXPECT_EQ(range.session().m_xpGained, c.xp);
        // The ids are the prefixes set in target() with a number appended: PerfectHits becomes
        // PerfectHits5, HitTargets becomes HitTargets10.
        EXPECT_EQ(range.achievment("PerfectHits5"), c.perfectAchievment);
        EXPECT_EQ(range.achievment("HitTargets10"), c.hitAchievment);
        EXPECT_EQ(range.hitTexts(), c.texts);
        // Expected in the almost row too: that flag is why the perfect zone behind it gives no
        // points there.
        EXPECT_TRUE(
            range.g->world().find("Targets/Target")->getComponent<SimpleTarget>()->_hasBeenHit);
    }
}

TEST(TargetZones, OnlyTargetsThatTakeManyHitsScoreEveryArrow) {
    struct Case {
        const char* name;
        bool hitOnce, destroy;
        int points;
        bool remains;
    };
    // Both zones are NORMAL, so the rows differ only in the two flags. With hits unlimited each
    // arrow scores in both zones, 2 x 2 = 4; hit once, only the very first contact counts.
    const Case cases[] = {
        {"hit once, kept", true, false, 1, true},
        {"every hit, kept", false, false, 4, true},  // two zones touched by each of two arrows
        {"hit once, removed", true, true, 1, false},
    };
    for (const Case& c : cases) {
        Range range(target("NORMAL", "NORMAL", c.hitOnce, c.destroy));
        range.fire({0, 1, 0}, {0, 0, 30});
        range.g->step(20);
        // Half a metre to the side is still inside the zones, which reach 1 m either way, so only
        // the target's state can keep this arrow from scoring.
        range.fire({0.5f, 1, 0}, {0, 0, 30});
        range.g->step(20);
        EXPECT_EQ(range.session().m_points, c.points) << c.name;
        EXPECT_EQ(range.g->world().find("Targets/Target") != nullptr, c.remains) << c.name;
    }
}

TEST(TargetZones, AnAlmostRingShowsItsMessageForEveryArrowAndScoresNothing) {
    Range range(R"({"name": "Ring", "transform": {"position": [0, 1, 5]}, "components": {
        "BoxCollider": {"isTrigger": true, "size": [2, 2, 0.2]},
        "AlmostHit": {"m_ImpactEffect": "HitText", "m_textColor": [255, 0, 0, 255]}}})");
    range.fire({0, 1, 0}, {0, 0, 30});
    range.fire({0.5f, 1, 0}, {0, 0, 30});
    range.g->step(20);
    EXPECT_EQ(range.hitTexts(), (std::vector<std::string>{"Almost!", "Almost!"}));
    // The colour is given as bytes in the level and read back as fractions, so 255, 0, 0, 255
    // becomes 1, 0, 0, 1.
    for (HitScoreDisplay* d : range.g->world().findObjectsOfType<HitScoreDisplay>())
        EXPECT_EQ(d->text->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(range.session().m_points, 0);
}

TEST(TargetZones, TheShippedRoundTargetTellsPerfectNormalAndAlmostApart) {
    struct Case {
        const char* name;
        eng::Vec3 aim;
        std::vector<std::string> texts;
        int points;
    };
    // The target's centre is at height 1.5, so these aims lie 0 m, 0.5 m (0.4 across and 0.3 up)
    // and 0.8 m from it. The z of an aim is not used.
    const Case cases[] = {
        {"centre", {0, 1.5f, 0}, {"Perfect!"}, 1},
        {"off centre", {0.4f, 1.8f, 0}, {"Nice!"}, 1},
        {"just above", {0, 2.3f, 0}, {"Almost!"}, 0},
    };
    for (const Case& c : cases) {
        Range range(R"({"name": "Targets", "tag": "TargetParent", "children": [
            {"template": "RoundTarget", "name": "T", "transform": {"position": [0, 1.5, 10]}},
            {"name": "Spare", "components": {"SimpleTarget": {}}}]})");
        // From z = 8 the arrow has 2 m to go, 0.05 s at 40 m/s, in which it falls only about 1.2
        // cm.
        range.fire({c.aim.x, c.aim.y, 8}, {0, 0, 40}, "ArrowSimple");  // close: no drop
        range.g->step(30);
        EXPECT_EQ(range.hitTexts(), c.texts) << c.name;
        EXPECT_EQ(range.session().m_points, c.points) << c.name;
        // A scoring hit replaces the target with its broken version; the almost hit leaves none
        // behind.
        const bool broken = range.g->world().find("RoundTargetBroken(Clone)") != nullptr;
        EXPECT_EQ(broken, c.points > 0) << c.name;
    }
}

struct Wall {
    // Must stay declared before wall: members are initialised in declaration order, and wall is
    // looked up in this range.
    Range range;
    eng::GameObject* wall;
    explicit Wall(const char* tag)
        : range(
              std::string(R"({"name": "Wall", "tag": ")") + tag +
              R"(", "transform": {"position": [0, 1, 5]}, "components": {"BoxCollider": {"size": [4, 4, 0.5]}}})"),
          wall(range.g->find("Wall")) {}
};

TEST(ArrowCollisions, AnArrowStuckInWoodMovesWithIt) {
    Wall w("Wood");
    ArrowManager& arrow = w.range.fire({0, 1, 0}, {0, 0, 30});
    w.range.g->step(20);
    ASSERT_TRUE(arrow.hitOnce);
    EXPECT_EQ(arrow.transform().parent(), &w.wall->transform());
    // With its body gone the arrow is no longer moved by physics, and simply follows its new
    // parent.
    EXPECT_EQ(arrow.getComponent<eng::Rigidbody>(), nullptr);
    const eng::Vec3 before = arrow.transform().position();
    w.wall->transform().setPosition(w.wall->transform().position() + eng::Vec3(3, 0, 0));
    w.range.g->step();
    EXPECT_NEAR(arrow.transform().position().x - before.x, 3, 1e-4);
    EXPECT_NEAR(arrow.transform().position().z, before.z, 1e-4);
}

TEST(ArrowCollisions, ABouncingArrowMakesItsImpactOnceAndThenNoLongerCounts) {
    Wall w("Untagged");
    ArrowManager& arrow = w.range.fire({0, 1, 0}, {0, 0, 30});
    w.range.g->step(20);
    ASSERT_TRUE(arrow.hitOnce);
    EXPECT_NE(arrow.getComponent<eng::Rigidbody>(), nullptr) << "an arrow keeps its body off wood";
    EXPECT_EQ(arrow.gameObject().tag(), "Arrow");

    // A second contact made by hand, so the test doesn't depend on how the arrow bounces. The
    // first impact left the tag at Arrow; this one clears it.
    eng::Collision again;
    again.collider = w.wall->getComponent<eng::BoxCollider>();
    again.gameObject = w.wall;
    arrow.onCollisionEnter(again);
    EXPECT_EQ(arrow.gameObject().tag(), "Untagged");
    w.range.g->step();
    int impacts = 0;
    w.range.g->world().forEachRoot([&](eng::GameObject& r) {
        // Matched by prefix because instances carry a suffix after the template's name, as in
        // RoundTargetBroken(Clone).
        impacts += r.name().starts_with("TestImpact");
        return true;
    });
    EXPECT_EQ(impacts, 1);
    EXPECT_FALSE(isCountingArrow(arrow.gameObject()));
}

TEST(ArrowCollisions, HittingThePlayerOnlyRunsTheActionAndSchedulesTheRemoval) {
    Wall w("Player");
    int actions = 0;
    // No step is run in this test, so the contact made by hand below is the only one the arrow
    // gets.
    ArrowManager& arrow = w.range.fire({0, 1, 0}, {0, 0, 30});
    arrow.SetActionOnCollision([&] { ++actions; });
    eng::Collision touch;
    touch.collider = w.wall->getComponent<eng::BoxCollider>();
    touch.gameObject = w.wall;
    arrow.onCollisionEnter(touch);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(arrow.hitOnce);
    EXPECT_NE(arrow.getComponent<eng::Rigidbody>(), nullptr);
    // The pending call is found by its name, so renaming that method means changing this string
    // too.
    EXPECT_TRUE(arrow.isInvoking("DestroyAfter"));
}

TEST(ArrowCollisions, AnArrowDisappearsItsLifetimeAfterItsCollision) {
    Wall w("Wood");
    // A Ref turns false once its arrow is destroyed, where the plain reference fire() returns
    // would dangle.
    eng::Ref<ArrowManager> arrow(&w.range.fire({0, 1, 0}, {0, 0, 30}));
    w.range.g->step(20);
    ASSERT_TRUE(arrow && arrow->hitOnce);
    // The arrow reaches the wall after about 8 of the first 20 steps, so it has been stuck for
    // about 0.24 s. Another 975 steps make about 19.7 s, when it must still exist; 50 more make
    // about 20.7 s, when it must be gone.
    w.range.g->step(static_cast<int>(19.5f / 0.02f));
    EXPECT_TRUE(arrow);
    w.range.g->step(50);
    EXPECT_FALSE(arrow);
}

TEST(ArrowDamage, ArrowsTakeTheDamageOfTheEquippedArrowsOrKeepTheirOwn) {
    struct Case {
        const char* name;
        int slot;
        bool withoutDamage;  // the equipped arrows lack their "Damage" characteristic
        float damage;
    };
    const Case cases[] = {
        {"steel arrows equipped", ItemsId::ArrowAdvanced, false, 15},
        {"slot naming a bow", ItemsId::BowSimple, false, 10},
        {"empty slot", -1, false, 10},
        {"arrows without damage", ItemsId::ArrowAdvanced, true, 0},
    };
    for (const Case& c : cases) {
        Range range("");
        range.g->inventory().AmoUsedId = c.slot;
        SimpleItem& arrows = *range.g->inventory().getItemFromID(ItemsId::ArrowAdvanced);
        // arrows refers to the item in the inventory itself, so clearing it here is what the shot
        // will see.
        if (c.withoutDamage) arrows.Caracteristics.clear();
        // Has to be in place before fire(), which runs inside the next expectation and logs the
        // warning. Damage is read with no step in between, so it must be settled by the time
        // fire() returns.
        eng::log::Capture logs;
        EXPECT_FLOAT_EQ(range.fire({0, 1, 0}, {0, 0, 1}).Damage, c.damage) << c.name;
        // The warning is wanted in the last row and must be absent in the others. There the damage
        // falls to 0, not back to the arrow's own 10.
        EXPECT_EQ(logs.contains("[" + arrows.Name +
                                    "]Caracteristic 'Damage' not found for this item. "
                                    "Default value 0 will be returned",
                                eng::log::Level::Warning),
                  c.withoutDamage)
            << c.name;
    }
}

}  // namespace
}  // namespace fm::test
