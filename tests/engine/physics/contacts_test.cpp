// Contact callbacks: trigger enter/stay/exit, collision enter, who hears them, swept triggers
// of fast bodies, ignored pairs and layers, removals made by callbacks.
#include "physics_scene.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng::test {
namespace {

/// Moves its object by its transform every fixed step.
class Mover : public Component {
public:
    Vec3 velocity{0, 0, 0};
    static void describe(TypeInfo<Mover>& t) { t.field("velocity", &Mover::velocity); }
    // Writes the transform and not the body, so physics has to notice the movement by itself. At 2
    // m/s and a 0.02 s step the object moves 0.04 m each time.
    void fixedUpdate() override { transform().translate(velocity * Time::fixedDeltaTime()); }
};

/// Switches off the other body's object when something enters its trigger.
class Deactivator : public Component {
public:
    static void describe(TypeInfo<Deactivator>&) {}
    // Runs while contacts are still being reported, so it takes the other object out in the middle
    // of a step. attachedObject() is used so that the whole body goes, not just a child that holds
    // the collider.
    void onTriggerEnter(Collider& other) override { other.attachedObject().setActive(false); }
};

/// Like an arrow: on its first hit it drops its body and collider and hangs under what it hit.
class Sticker : public Component {
public:
    static void describe(TypeInfo<Sticker>&) {}
    void onCollisionEnter(const Collision& c) override {
        // Without a collider there is nothing to hang from, so the object keeps its body and stays
        // as it is.
        if (!c.collider) return;
        if (auto* body = getComponent<Rigidbody>()) {
            // Body and collider are both switched off before the object is hung, so it does not go
            // on as a moving body under its new parent.
            body->setEnabled(false);
            world().destroy(*body);
        }
        if (auto* own = getComponent<Collider>()) own->setEnabled(false);
        transform().setParent(&c.collider->transform(), true);
    }
};

// make() builds a PhysicsScene and registers the three components above, which has to happen
// before load() because the scene text names them. The tests then load, step once, set velocities
// on the bodies, step on, and read the log of callbacks through heard(), kinds() and others().
class Contacts : public testing::Test {
protected:
    PhysicsScene make(PhysicsSettings settings = {}) {
        PhysicsScene s(std::move(settings));
        s.tw.types().add<Mover>("Mover");
        s.tw.types().add<Deactivator>("Deactivator");
        s.tw.types().add<Sticker>("Sticker");
        return s;
    }
};

// Lists the other side of every logged callback of one kind for one label. Log order and
// duplicates are kept, so tests can check both the order and the number of callbacks.
std::vector<std::string> others(const std::string& label, const std::string& kind) {
    std::vector<std::string> out;
    for (const Heard& h : heard())
        if (h.label == label && h.kind == kind) out.push_back(h.other);
    return out;
}

// Enter once, then stays, then exit once.
void expectOneCrossing(const std::vector<std::string>& k) {
    // front() and back() need a list that is not empty. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_GE(k.size(), 3u);
    EXPECT_EQ(k.front(), "enter");
    EXPECT_EQ(k.back(), "exit");
    EXPECT_EQ(std::count(k.begin(), k.end(), "enter"), 1);
    EXPECT_EQ(std::count(k.begin(), k.end(), "exit"), 1);
    // With one enter and one exit, all the rest must be stays, so a stray entry of another kind
    // fails here.
    EXPECT_EQ(std::count(k.begin(), k.end(), "stay"), static_cast<long>(k.size()) - 2);
}

// name becomes the end of the test's name, and mover is JSON text pasted into the ball's
// components.
struct CrossingCase {
    const char* name;
    const char* mover;  // components of the object crossing the zone
};

class TriggerCrossing : public Contacts, public testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossing, ReportsEnterThenStaysThenExitOnBothSides) {
    PhysicsScene s = make();
    s.load(std::string(R"({"objects": [
        {"name": "Zone", "transform": {"position": [0, 0, 2]},
         "components": {"BoxCollider": {"isTrigger": true}, "ContactLog": {"label": "zone"}}},
        {"name": "Ball", "components": {"SphereCollider": {"radius": 0.2},
                                        "ContactLog": {"label": "ball"}, )") +
           GetParam().mover + "}}]}");
    s.step();
    // Only the dynamic ball is pushed. The kinematic one is carried by its Mover at the same 2
    // m/s, so both cases make the same crossing.
    if (Rigidbody* rb = s.get("Ball").getComponent<Rigidbody>(); !rb->isKinematic())
        rb->setVelocity({0, 0, 2});
    s.step(150);
    // 150 steps of 0.02 s are 3 s, which takes the ball to about z 6. Past 3.5 it is clear of the
    // zone, so the exit must have been reported.
    EXPECT_GT(s.get("Ball").transform().position().z, 3.5f);
    // The zone has no body and the ball has one, yet both must hear the same sequence about each
    // other.
    expectOneCrossing(kinds("zone", "Ball"));
    expectOneCrossing(kinds("ball", "Zone"));
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing,
                         testing::Values(CrossingCase{"DynamicBody",
                                                      R"("Rigidbody": {"useGravity": false})"},
                                         CrossingCase{"KinematicByTransform",
                                                      R"("Rigidbody": {"isKinematic": true},
                                    "Mover": {"velocity": [0, 0, 2]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// detection serves both as the value in the scene text and as the test's name. entered lists the
// zones in the expected order, and is empty where none should be noticed.
struct ZonesCase {
    const char* detection;
    std::vector<std::string> entered;
};

class ThinZones : public Contacts, public testing::WithParamInterface<ZonesCase> {};

TEST_P(ThinZones, AFastArrowReportsTheZonesItSweptInTheOrderItEnteredThem) {
    PhysicsScene s = make();
    // Listed out of order so the file order cannot produce the expected order by itself.
    s.load(std::string(R"({"objects": [
        {"name": "Z3", "transform": {"position": [0, 0, 0.6]},
         "components": {"BoxCollider": {"isTrigger": true, "size": [1, 1, 0.02]},
                        "ContactLog": {"label": "Z3"}}},
        {"name": "Z1", "transform": {"position": [0, 0, 0.3]},
         "components": {"BoxCollider": {"isTrigger": true, "size": [1, 1, 0.02]},
                        "ContactLog": {"label": "Z1"}}},
        {"name": "Z2", "transform": {"position": [0, 0, 0.45]},
         "components": {"BoxCollider": {"isTrigger": true, "size": [1, 1, 0.02]},
                        "ContactLog": {"label": "Z2"}}},
        {"name": "Arrow", "components": {"ContactLog": {"label": "arrow"},
            "Rigidbody": {"useGravity": false, "collisionDetection": ")") +
           GetParam().detection + R"("},
            "SphereCollider": {"radius": 0.02}}}]})");
    s.step();
    s.component<Rigidbody>("Arrow").setVelocity({0, 0, 40});  // 0.8 m in one step
    // The arrow goes from z 0 to z 0.8 in this step. The zones at 0.3, 0.45 and 0.6 are 0.02 thick
    // and touch it at neither end, so only a sweep along the way can find them.
    s.step();
    EXPECT_EQ(others("arrow", "enter"), GetParam().entered);
    s.step(2);
    // An exit straight after the enter, with no stay, because the arrow was already past the zone
    // when the step ended. The Discrete case has no zones to check here.
    for (const std::string& zone : GetParam().entered)
        EXPECT_EQ(kinds(zone, "Arrow"), (std::vector<std::string>{"enter", "exit"})) << zone;
}

INSTANTIATE_TEST_SUITE_P(Detection, ThinZones,
                         testing::Values(ZonesCase{"Continuous", {"Z1", "Z2", "Z3"}},
                                         ZonesCase{"Discrete", {}}),
                         [](const auto& info) { return std::string(info.param.detection); });

TEST_F(Contacts, ABodyHearsTheContactsOfItsChildColliderAndOthersSeeTheBodysObject) {
    PhysicsScene s = make();
    // The shaft is the root's own collider; only the nose sphere reaches the wall.
    s.load(R"({"objects": [
        {"name": "Zone", "transform": {"position": [0, 0, 1]},
         "components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 0.2]},
                        "ContactLog": {"label": "zone"}}},
        {"name": "Wall", "transform": {"position": [0, 0, 3]},
         "components": {"BoxCollider": {"size": [2, 2, 0.2]}, "ContactLog": {"label": "wall"}}},
        {"name": "Arrow", "tag": "Arrow",
         "components": {"Rigidbody": {"useGravity": false}, "ContactLog": {"label": "root"},
                        "BoxCollider": {"size": [0.02, 0.02, 0.5]}},
         "children": [{"name": "Sphere", "transform": {"position": [0, 0, 0.4]},
                       "components": {"SphereCollider": {"radius": 0.1},
                                      "ContactLog": {"label": "sphere"}}}]}
    ]})");
    s.step();
    // The nose reaches z 0.5 and the shaft only 0.25, so the nose meets the wall's face at 2.9
    // first, after 2.4 m. 40 steps at 5 m/s allow 4 m, and the zone at z 1 is crossed on the way.
    s.component<Rigidbody>("Arrow").setVelocity({0, 0, 5});
    s.step(40);

    // One contact is heard twice on the arrow's side: by the object with the body and by the child
    // with the collider.
    EXPECT_EQ(others("root", "hit"), std::vector<std::string>{"Wall"});
    EXPECT_EQ(others("sphere", "hit"), std::vector<std::string>{"Wall"});
    std::vector<std::string> wallSaw, zoneSaw;
    for (const Heard& h : heard()) {
        // Logs the body's object and then the collider's own object, so "Arrow/Sphere" shows both
        // which body hit and which part of it.
        if (h.label == "wall") wallSaw.push_back(h.kind + " " + h.other + "/" + h.otherCollider);
        if (h.label == "zone" && h.kind == "enter") zoneSaw.push_back(h.otherCollider);
        if (h.label == "wall" || h.label == "zone") {
            EXPECT_EQ(h.otherTag, "Arrow");  // the root's tag, not the child's
        }
    }
    EXPECT_EQ(wallSaw, std::vector<std::string>{"hit Arrow/Sphere"});
    // One enter per collider pair: the shaft and the nose both crossed the zone.
    std::sort(zoneSaw.begin(), zoneSaw.end());
    EXPECT_EQ(zoneSaw, (std::vector<std::string>{"Arrow", "Sphere"}));
    // The root hears the zone once for the shaft and once for the nose, while the sphere hears
    // only its own entry.
    EXPECT_EQ(others("root", "enter"), (std::vector<std::string>{"Zone", "Zone"}));
    EXPECT_EQ(others("sphere", "enter"), std::vector<std::string>{"Zone"});
}

TEST_F(Contacts, CollisionEnterComesOncePerContactAndAgainAfterABounce) {
    PhysicsScene s = make();
    s.load(R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": {"BoxCollider": {"size": [10, 1, 10]}}},
        {"name": "Ball", "transform": {"position": [0, 1.25, 0]},
         "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.25},
                        "ContactLog": {"label": "ball"}}}]})");
    // The ball's centre starts at 1.25 and its radius is 0.25, so it has 1 m to fall. That takes
    // about 0.45 s of the 1.5 s stepped here.
    s.step(75);  // falls 1 m, then rests for about a second
    // An ASSERT, since heard()[0] is read next. Exactly one hit also shows that lying on the floor
    // does not report again.
    ASSERT_EQ(kinds("ball", "Floor"), std::vector<std::string>{"hit"});
    // Landing speed from a 1 m fall: sqrt(2 g h).
    EXPECT_NEAR(heard()[0].speed, std::sqrt(2 * 9.81f), 0.5f);

    // Thrown up at 3 m/s, the ball is back after about 0.6 s, well within the 75 steps, and the
    // new contact counts as a second hit.
    s.component<Rigidbody>("Ball").setVelocity({0, 3, 0});
    s.step(75);
    EXPECT_EQ(kinds("ball", "Floor"), (std::vector<std::string>{"hit", "hit"}));
}

// ballLayer and ignorePair each switch on one way of ignoring the floor. restsOnFloor says what
// must come of it.
struct IgnoreCase {
    const char* name;
    int ballLayer;
    bool ignorePair;
    bool restsOnFloor;
};

class Ignoring : public Contacts, public testing::WithParamInterface<IgnoreCase> {};

TEST_P(Ignoring, IgnoredPairsAndLayersNeitherTouchNorReport) {
    // The same settings serve all the cases. They make layer 5 ignore every layer, so they matter
    // only where the ball is put on layer 5.
    PhysicsSettings settings = parsePhysicsSettings(R"({"physics": {"ignore": [[5, "*"]]}})", "t");
    PhysicsScene s = make(settings);
    s.load(R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": {"BoxCollider": {"size": [10, 1, 10]}}},
        {"name": "Ball", "layer": )" +
           std::to_string(GetParam().ballLayer) + R"(, "transform": {"position": [0, 1, 0]},
         "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.25},
                        "ContactLog": {"label": "ball"}}}]})");
    s.step();
    // The pair is named by its two live colliders, so this comes after loading and the first step,
    // while the ball is still high above the floor.
    if (GetParam().ignorePair)
        s.physics().ignoreCollision(s.component<Collider>("Ball"), s.component<Collider>("Floor"));
    s.step(60);
    float y = s.get("Ball").transform().position().y;
    if (GetParam().restsOnFloor) {
        // A resting ball has its centre one radius, 0.25, above the floor's top at y 0.
        EXPECT_NEAR(y, 0.25f, 0.05f);
        EXPECT_EQ(kinds("ball").size(), 1u);
    } else {
        // Falling freely for about 1.2 s takes the ball some 7 m down, so below -2 it has plainly
        // gone through the floor.
        EXPECT_LT(y, -2);
        EXPECT_TRUE(kinds("ball").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Ignoring,
                         testing::Values(IgnoreCase{"Plain", 0, false, true},
                                         IgnoreCase{"IgnoredPair", 0, true, false},
                                         IgnoreCase{"IgnoredLayer", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, WhatAnArrowSticksIntoStillHearsTheHitAndWhoDealtIt) {
    // Both orders of the scene, so that either side of the pair may be told first.
    const std::string target = R"({"name": "Target", "transform": {"position": [0, 0, 3]},
        "components": {"Rigidbody": {"isKinematic": true, "useGravity": false}},
        "children": [{"name": "Hide", "components": {"BoxCollider": {"size": [2, 2, 0.5]},
                                                      "ContactLog": {"label": "target"}}}]})";
    // The Sticker takes off the arrow's own body and collider inside the callback, perhaps before
    // the target has been told of the same hit.
    const std::string arrow = R"({"name": "Arrow", "components": {
        "Rigidbody": {"useGravity": false, "collisionDetection": "Continuous"},
        "BoxCollider": {"size": [0.05, 0.05, 0.5]}, "Sticker": {}}})";
    for (const std::string& objects : {target + ", " + arrow, arrow + ", " + target}) {
        // The log outlives a round, so it is emptied to make heard()[0] belong to this order of
        // objects.
        heard().clear();
        PhysicsScene s = make();
        s.load("{\"objects\": [" + objects + "]}");
        s.step();
        s.component<Rigidbody>("Arrow").setVelocity({0, 0, 30});
        s.step(20);
        ASSERT_EQ(kinds("target"), std::vector<std::string>{"hit"}) << objects;
        // By now the arrow may hang under Target, whose body it would then count as part of. The
        // name must therefore have been settled before the callbacks ran.
        EXPECT_EQ(heard()[0].other, "Arrow") << "as it was when they met, not once hung";
        // The closing speed must survive too, although the body it came from may be gone when the
        // target hears of the hit.
        EXPECT_NEAR(heard()[0].speed, 30, 0.5f);
    }
}

TEST_F(Contacts, ABodySwitchedOffByACallbackHearsNothingMoreThatStep) {
    PhysicsScene s = make();
    // Two zones in one place: the first one's callback switches the ball off.
    s.load(R"({"objects": [
        {"name": "A", "transform": {"position": [0, 0, 1]},
         "components": {"BoxCollider": {"isTrigger": true}, "Deactivator": {},
                        "ContactLog": {"label": "A"}}},
        {"name": "B", "transform": {"position": [0, 0, 1]},
         "components": {"BoxCollider": {"isTrigger": true}, "ContactLog": {"label": "B"}}},
        {"name": "Ball", "components": {"Rigidbody": {"useGravity": false},
            "SphereCollider": {"radius": 0.2}, "ContactLog": {"label": "ball"}}}]})");
    s.step();
    // Taken while the ball is active and read again below, after A's callback has switched it off.
    GameObject& ball = s.get("Ball");
    s.component<Rigidbody>("Ball").setVelocity({0, 0, 2});
    s.step(40);
    EXPECT_FALSE(ball.activeSelf());
    // A's own log still hears the enter that set off the switch, but no stay or exit follows it.
    EXPECT_EQ(kinds("A"), std::vector<std::string>{"enter"});
    // Switched off before its own turn and before B's: nobody else heard it.
    EXPECT_TRUE(kinds("B").empty());
    EXPECT_TRUE(kinds("ball").empty());
}

TEST_F(Contacts, CollidersOfAnotherLayerOrTriggerFlagFollowTheBodyWithoutPushingIt) {
    // Layer 5 ignores every layer, so Ghost touches nothing. Sight is a trigger, so it reports
    // contacts but does not push.
    PhysicsScene s = make(parsePhysicsSettings(R"({"physics": {"ignore": [[5, "*"]]}})", "t"));
    // Were Ghost or Sight part of the body's solid compound, it would rest higher up.
    s.load(R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": {"BoxCollider": {"size": [10, 1, 10]}}},
        {"name": "Pack", "transform": {"position": [0, 2, 0]},
         "components": {"Rigidbody": {}, "BoxCollider": {}, "ContactLog": {"label": "pack"}},
         "children": [
            {"name": "Sight", "components": {"SphereCollider": {"isTrigger": true, "radius": 1.5}}},
            {"name": "Ghost", "layer": 5, "transform": {"position": [0, -1, 0]},
             "components": {"BoxCollider": {}}}]}]})");
    s.step(100);
    // The box rests at half its height, 0.5. With Ghost's box 1 m lower or Sight's 1.5 m sphere as
    // solid parts, the body would stop at 1.5.
    EXPECT_NEAR(s.get("Pack").transform().position().y, 0.5f, 0.05f);
    auto k = kinds("pack", "Floor");
    EXPECT_EQ(std::count(k.begin(), k.end(), "hit"), 1);    // the box landed
    EXPECT_EQ(std::count(k.begin(), k.end(), "enter"), 1);  // the sight sphere reached it
    // The sight sphere still reaches into the floor while the body rests, so it has not left it.
    EXPECT_EQ(std::count(k.begin(), k.end(), "exit"), 0);
    // The sight sphere came down with the body.
    auto near = s.physics().overlapSphere({1.3f, 0.5f, 0}, 0.1f);
    // The probe is 1.3 m to the side at the body's height: outside the box, which ends at 0.5,
    // above the floor, and inside the sphere of 1.5. Had the sphere stayed at its starting height
    // of 2, the probe would miss it.
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->gameObject().name(), "Sight");
}

}  // namespace
}  // namespace eng::test
