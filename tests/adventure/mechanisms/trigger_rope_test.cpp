// Trigger volumes fire for the tagged mover on entry or exit; a rope stiffens after a hit.
#include "adventure/mechanisms/EventTrigger.h"
#include "adventure/mechanisms/RopeManager.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "mechanisms_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The box is centred on the origin and two units wide, so it spans -1 to 1 on each axis. The
// fields must not be empty, because a comma follows them.
std::string volume(const std::string& fields) {
    return R"({"name": "Volume", "components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 2]}, "EventTrigger": {)" +
           fields + R"(, "OnPlayerProceedForward": )" + mark("fired") + "}}}";
}

// Starts at x = -6, well outside the volume. Being kinematic and free of gravity, it moves only
// when a test sets its position.
std::string mover(const std::string& tag) {
    return R"({"name": "Mover", "tag": ")" + tag +
           R"(", "transform": {"position": [-6, 0, 0]}, "components": {"Rigidbody": {"isKinematic": true, "useGravity": false}, "BoxCollider": {"size": [0.5, 0.5, 0.5]}}})";
}

struct Trip {
    explicit Trip(MechanismsWorld& m_p) : m(m_p) {}
    MechanismsWorld& m;
    // Jumps straight to x, then runs three frames so that physics can notice the overlap begin or
    // end. In these tests 0 is inside the volume and 6 is outside on the far side.
    void to(float x) {
        m.object("Mover").transform().setPosition({x, 0, 0});
        m.step(3);
    }
};

TEST(EventTrigger, FiresForTheActivatorTagOnTheChosenSide) {
    struct Row {
        const char* fields;
        const char* moverTag;
        int afterEnter;
        int afterExit;
    };
    // Counts add up over the trip: with both sides chosen the entry gives 1 and the exit 2. With
    // OnlyOnce added, the entry uses up the single call and the exit adds nothing. The two Arrow
    // rows show that a custom tag replaces Player and does not add to it.
    const Row rows[] = {
        {R"("OnEnter": true)", "Player", 1, 1},
        {R"("OnExit": true)", "Player", 0, 1},
        {R"("OnEnter": true, "OnExit": true)", "Player", 1, 2},
        {R"("OnEnter": true)", "Untagged", 0, 0},
        {R"("OnEnter": true, "activatorTag": "Arrow")", "Arrow", 1, 1},
        {R"("OnEnter": true, "activatorTag": "Arrow")", "Player", 0, 0},
        {R"("OnEnter": true, "OnExit": true, "OnlyOnce": true)", "Player", 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.fields) + " / " + r.moverTag);
        MechanismsWorld m;
        m.loadBare(logObject() + "," + volume(r.fields) + "," + mover(r.moverTag));
        Trip trip(m);
        trip.to(0);
        EXPECT_EQ(m.log().count("fired"), r.afterEnter);
        trip.to(6);
        EXPECT_EQ(m.log().count("fired"), r.afterExit);
    }
}

TEST(EventTrigger, OnlyOnceSetsItsFlagAfterTheDelayAndResetClearsIt) {
    MechanismsWorld m;
    m.loadBare(logObject() + "," + volume(R"("OnEnter": true, "OnlyOnce": true, "delay": 1)") +
               "," + mover("Player"));
    Trip trip(m);
    trip.to(0);
    trip.to(6);
    // This entry comes about 0.12 s after the first. The flag is set only once the delay has
    // passed, so neither entry blocks the other and both events fire, giving 2.
    trip.to(0);  // within the delay: a second sequence starts
    m.stepSeconds(1.2f);
    EXPECT_EQ(m.log().count("fired"), 2);
    // The flag is set by now, so leaving and entering again must add nothing, even after the full
    // delay.
    trip.to(6);
    trip.to(0);
    m.stepSeconds(1.2f);
    EXPECT_EQ(m.log().count("fired"), 2);
    // The mover is still inside at this point. It has to leave and come back before the cleared
    // flag can show in a new entry.
    m.component<EventTrigger>("Volume").Reset();
    trip.to(6);
    trip.to(0);
    m.stepSeconds(1.2f);
    EXPECT_EQ(m.log().count("fired"), 3);
}

TEST(EventTrigger, ADisabledTriggerIgnoresEntries) {
    MechanismsWorld m;
    m.loadBare(logObject() + "," + volume(R"("OnEnter": true)") + "," + mover("Player"));
    m.component<EventTrigger>("Volume").setEnabled(false);
    Trip(m).to(0);
    EXPECT_EQ(m.log().count("fired"), 0);
}

std::string segment(int i) {
    const std::string name = "Segment" + std::to_string(i);
    const std::string above =
        i == 0 ? ""
               : R"("connectedBody": "@/Rope/Segment)" + std::to_string(i - 1) + R"(:Rigidbody", )";
    return R"({"name": ")" + name + R"(", "transform": {"position": [0, )" +
           std::to_string(-0.5f * i) +
           R"(, 0]}, "components": {"Rigidbody": {"mass": 0.2}, "CapsuleCollider": {"radius": 0.05, "height": 0.5}, "HingeJoint": {)" +
           above + R"("anchor": [0, 0.25, 0], "axis": [1, 0, 0]}}})";
}

TEST(Rope, HitFiresAtOnceAndStiffensEverySegmentAfterTheTimer) {
    MechanismsWorld m;
    m.loadBare(
        logObject() +
        R"(, {"name": "Rope", "transform": {"position": [0, 5, 0]}, "components": {"RopeManager": {"timerToDestroy": 2, "OnHitEvent": )" +
        mark("hit") + R"(}}, "children": [)" + segment(0) + "," + segment(1) + "," + segment(2) +
        "]}");
    eng::GameObject& rope = m.object("Rope");
    // Counts the bodies and hinges on all the children. Three segments with one of each give 6,
    // and 0 means that both kinds are gone from every segment.
    auto parts = [&] {
        int n = 0;
        for (int i = 0; i < rope.transform().childCount(); ++i) {
            eng::GameObject& s = rope.transform().child(i)->gameObject();
            n += static_cast<int>(s.getComponents<eng::Rigidbody>().size() +
                                  s.getComponents<eng::HingeJoint>().size());
        }
        return n;
    };
    EXPECT_EQ(parts(), 6);
    m.component<RopeManager>("Rope").DestroyRigidBodiesAfter();
    EXPECT_EQ(m.log().count("hit"), 1);
    // The checks at 1.9 s and 2.1 s lie on either side of the two-second timer, so the rope must
    // stay whole until then and lose all its parts together.
    m.stepSeconds(1.9f);
    EXPECT_EQ(parts(), 6);
    m.stepSeconds(0.2f);
    EXPECT_EQ(parts(), 0);
    // Takes the lowest segment, which hangs from the other two. With no body left to move it, its
    // position has to stay exactly equal, so no tolerance is used.
    const eng::Vec3 at = rope.transform().child(2)->position();
    m.stepSeconds(1);
    EXPECT_EQ(rope.transform().child(2)->position(), at) << "a stiff rope no longer falls";
}

}  // namespace
}  // namespace fm::test
