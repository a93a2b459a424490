// The bow's state machine: which commands each state takes, timed states, equip and disarm.
#include "economy/GameInventoryManager.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/BowManager.h"
#include "gameplay/PlayerController.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fm::test {
namespace {

using State = WeaponManager::WeaponStatesList;

// Drives a bow through its states by sending it commands and stepping frames of 0.02 s, in a level
// with unlimited arrows. The fixture activates the bow so that a test starts in Waiting; raise()
// and drawAndRelease() then take it to the later states. Tests with a table of cases call SetUp()
// again for each row, which replaces the whole world. Pointers from an earlier row are invalid
// after that, and `bow` is fetched anew. The last test builds its own world instead, because it
// needs the inventory filled before the player loads.
class BowFixture : public ::testing::Test {
public:
    void SetUp() override {
        g = std::make_unique<GameplayWorld>();
        g->loadManagers();
        addTestArrow(*g);
        g->loadLevel(playerWithBow() + ", " + levelParameters(-1));
        bow = g->world().find("Player/Bow")->getComponent<BowManager>();
        ASSERT_NE(bow, nullptr);
        bow->ActivateWeapon();
    }
    // Raising takes 0.5 s, or about 25 frames, so the limit of 60 frames only stops a bow that
    // never gets there.
    void raise() {
        bow->LeftFireDown();
        g->stepUntil([&] { return bow->weaponState == State::Raised; }, 60);
        ASSERT_EQ(bow->weaponState, State::Raised);
    }
    /// Draws for `frames` frames, releases and returns the released arrow.
    eng::GameObject* drawAndRelease(int frames) {
        raise();
        bow->RightFireDown();
        g->step(frames);
        // The arrow is read before the release, because the bow gives it up at that moment and
        // getArrow() then returns null.
        eng::GameObject* released = bow->getArrow();
        bow->RightFireUp();
        return released;
    }
    std::unique_ptr<GameplayWorld> g;
    BowManager* bow = nullptr;
};

TEST_F(BowFixture, CommandsThatDoNotFitTheStateAreIgnored) {
    struct Case {
        const char* name;
        std::function<void(BowFixture&)> reach;
        void (WeaponManager::*command)();
        State expected;
    };
    // The commands are pointers to the virtual methods of WeaponManager, so calling one on the bow
    // still runs the bow's own override.
    const Case cases[] = {
        {"draw while waiting", [](BowFixture&) {}, &WeaponManager::RightFireDown, State::Waiting},
        {"release while waiting", [](BowFixture&) {}, &WeaponManager::RightFireUp, State::Waiting},
        {"lower while waiting", [](BowFixture&) {}, &WeaponManager::LeftFireUp, State::Waiting},
        {"draw while raising", [](BowFixture& f) { f.bow->LeftFireDown(); },
         &WeaponManager::RightFireDown, State::Raising},
        {"release while raised", [](BowFixture& f) { f.raise(); }, &WeaponManager::RightFireUp,
         State::Raised},
        {"draw while shooting", [](BowFixture& f) { f.drawAndRelease(5); },
         &WeaponManager::RightFireDown, State::Shooting},
    };
    for (const Case& c : cases) {
        SetUp();
        c.reach(*this);
        // Read after the state is reached, since getting to Shooting has already counted one shot.
        const int shots = bow->weaponShotCount;
        (bow->*c.command)();
        EXPECT_EQ(bow->weaponState, c.expected) << c.name;
        EXPECT_EQ(bow->weaponShotCount, shots) << c.name;
    }
}

TEST_F(BowFixture, ATapWhileRaisingFiresNothingAndTheNextPressAfterRaisedDraws) {
    bow->LeftFireDown();
    // 0.1 s into a raise of 0.5 s, so both the press and the release fall within Raising.
    g->step(5);
    bow->RightFireDown();
    g->step();
    bow->RightFireUp();
    EXPECT_EQ(bow->weaponState, State::Raising);
    EXPECT_EQ(bow->weaponShotCount, 0);
    ASSERT_NE(bow->getArrow(), nullptr) << "the raise nocks an arrow";

    g->stepUntil([&] { return bow->weaponState == State::Raised; }, 60);
    // The earlier press was dropped, not stored: drawing starts only with this new press, and its
    // length is the bending time.
    bow->RightFireDown();
    EXPECT_EQ(bow->weaponState, State::Preparing);
    EXPECT_FLOAT_EQ(bow->animationDuration, bow->bendingDuration);
}

// Speed after the release step: strength x maxStrength x step / mass (100 x 0.02 / 0.05 = 40).
TEST_F(BowFixture, ArrowSpeedFollowsTheDrawProgress) {
    struct Case {
        const char* name;
        int drawFrames;
        float minSpeed, maxSpeed;
    };
    // The draw takes 0.6 s. One frame gives 0.02 / 0.6 x 40 = 1.33, and 15 frames give 0.5 x 40 =
    // 20. A held draw stops at the frame that reaches full, at most 0.02 / 0.6 above 1, so its
    // speed lies between 40 and 41.33.
    const Case cases[] = {
        {"one-frame tap", 1, 1.2f, 1.5f},         // 0.02 / 0.6 of a full draw
        {"half draw", 15, 19.5f, 20.5f},          // 0.3 s of 0.6 s
        {"full draw held on", 80, 40.0f, 41.5f},  // at least 1, a step above at most
    };
    for (const Case& c : cases) {
        SetUp();
        // Held as an engine reference, so an arrow destroyed by the release would fail the next
        // check instead of leaving a dangling pointer.
        eng::Ref<eng::GameObject> arrow(drawAndRelease(c.drawFrames));
        ASSERT_TRUE(arrow) << c.name;
        EXPECT_EQ(bow->weaponState, State::Shooting);
        EXPECT_EQ(arrow->layer(), 0);
        // The released arrow has no parent, so the bow's later movement cannot carry it along.
        EXPECT_EQ(arrow->transform().parent(), nullptr);
        // The release only sets the shot up; the velocity appears after one physics step.
        g->step();
        auto* body = arrow->getComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_EQ(body->collisionDetection(), eng::Rigidbody::Detection::Continuous);
        const float speed = body->velocity().z;
        EXPECT_GE(speed, c.minSpeed) << c.name;
        EXPECT_LE(speed, c.maxSpeed) << c.name;
        EXPECT_EQ(bow->weaponShotCount, 1);
    }
}

TEST_F(BowFixture, HoldingPastTheFullDrawGivesTheShotOfTheMomentPreparedIsReached) {
    raise();
    bow->RightFireDown();
    g->stepUntil([&] { return bow->weaponState == State::Prepared; }, 100);
    // The progress may pass 1 by part of a frame, because the state changes on the first frame at
    // or beyond the full draw.
    const float atPrepared = bow->animationTimer / bow->animationDuration;
    // Holding for one more second must leave the progress frozen, or the strength would grow with
    // the wait.
    g->step(50);
    EXPECT_FLOAT_EQ(bow->animationTimer / bow->animationDuration, atPrepared);
    EXPECT_GE(atPrepared, 1.0f);
    EXPECT_LT(atPrepared, 1.0f + 0.02f / 0.6f + 1e-4f);
}

TEST_F(BowFixture, AfterShootingTheNextArrowIsNockedUnlessTheBowIsLowered) {
    drawAndRelease(10);
    EXPECT_EQ(bow->getArrow(), nullptr);
    const int frames = g->stepUntil([&] { return bow->weaponState == State::Raised; }, 100);
    // From the release through shooting and nocking back to Raised takes about 0.85 s.
    EXPECT_NEAR(frames * 0.02f, 0.85f, 0.05f);
    EXPECT_NE(bow->getArrow(), nullptr);

    drawAndRelease(10);
    // Lowering is ordered 0.1 s after the release, while the shot is still playing. It must win
    // over nocking the next arrow, so the bow ends in Waiting without one.
    g->step(5);
    bow->LeftFireUp();
    EXPECT_EQ(bow->weaponState, State::Lowering);
    g->step(60);
    EXPECT_EQ(bow->weaponState, State::Waiting);
    EXPECT_EQ(bow->getArrow(), nullptr);
}

TEST_F(BowFixture, RaisingDuringLoweringStartsAFreshRaise) {
    raise();
    bow->LeftFireUp();
    // The arrow still exists when lowering begins. The reference turns null once it is destroyed.
    eng::Ref<eng::GameObject> nocked(bow->getArrow());
    g->step(10);
    EXPECT_FALSE(nocked) << "lowering destroys the nocked arrow";
    bow->LeftFireDown();
    EXPECT_EQ(bow->weaponState, State::Raising);
    // The timer is back at zero with the full 0.5 s ahead, so the raise does not carry on from
    // where lowering stopped. It also nocks a new arrow in place of the destroyed one.
    EXPECT_FLOAT_EQ(bow->animationTimer, 0);
    EXPECT_FLOAT_EQ(bow->animationDuration, 0.5f);
    EXPECT_NE(bow->getArrow(), nullptr);
}

TEST_F(BowFixture, DisarmingTakesLongerFromADrawnBow) {
    struct Case {
        const char* name;
        std::function<void(BowFixture&)> reach;
        float seconds;
    };
    const Case cases[] = {
        {"from waiting", [](BowFixture&) {}, 0.5f},
        {"from prepared",
         [](BowFixture& f) {
             f.raise();
             f.bow->RightFireDown();
             // 40 frames are 0.8 s, past the 0.6 s draw, so the bow is in Prepared and not still
             // bending.
             f.g->step(40);
             ASSERT_EQ(f.bow->weaponState, State::Prepared);
         },
         1.3f},
    };
    for (const Case& c : cases) {
        SetUp();
        c.reach(*this);
        bow->DesactivateWeapon();
        // The arrow goes as soon as disarming is ordered, before the animation has run.
        EXPECT_EQ(bow->getArrow(), nullptr) << c.name;
        const int frames = g->stepUntil([&] { return bow->weaponState == State::Desarmed; }, 200);
        EXPECT_NEAR(frames * 0.02f, c.seconds, 0.05f) << c.name;
        // The bow reaches Desarmed first and switches its object off on the following frame.
        g->step();
        EXPECT_FALSE(bow->isActivated) << c.name;
        EXPECT_FALSE(bow->gameObject().activeSelf()) << c.name;
    }
}

TEST_F(BowFixture, TakingTheBowPlaysTheEquipSequenceAndShowsIt) {
    auto& renderer = bow->gameObject().addComponent<eng::MeshRenderer>();
    // The renderer starts hidden, so finding it enabled at the end shows that the equip sequence
    // turned it on.
    renderer.setEnabled(false);
    bow->meshRenderer.reset(&renderer);
    // SetUp() has already activated the bow, so the flag is cleared to let it be activated again.
    // Marking it as newly taken has to come before ActivateWeapon(), which then starts with
    // Equiping instead of going to Waiting.
    bow->isActivated = false;
    bow->TakeForTheFirstTime();
    bow->ActivateWeapon();
    EXPECT_EQ(bow->weaponState, State::Equiping);
    g->stepUntil([&] { return bow->weaponState != State::Equiping; }, 60);
    EXPECT_EQ(bow->weaponState, State::Equiped);
    g->step();
    EXPECT_EQ(bow->weaponState, State::Waiting);
    EXPECT_TRUE(renderer.enabled());
}

TEST_F(BowFixture, ShotListenersHearEveryChangeUntilTheyAreGone) {
    std::vector<std::pair<int, int>> heard;
    auto& listener = g->world().createObject("Listener");
    // The subscription is tied to the listener object, so destroying that object ends it without
    // an explicit removal.
    bow->_shotEvent.addListener(listener, [&](int n, int max) { heard.emplace_back(n, max); });
    drawAndRelease(5);
    bow->shotWeaponCountDecrement();
    // Each pair is the new count and the maximum. The shot gives 1 and the decrement 0, and the
    // maximum stays at -1 because the level is unlimited.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, -1}, {0, -1}}));
    g->world().destroy(listener);
    g->step();
    // The count still changes, from 0 to -1, but nobody hears it, so the list keeps its two
    // entries.
    bow->shotWeaponCountDecrement();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(bow->weaponShotCount, -1) << "the count is never clamped";
}

/// A player holding the starting bow 0 and bow 1, which the rig keeps inactive until bought.
std::string playerWithTwoBows() {
    // The "Root" and "Bowstring" children give each bow the small hierarchy that the tests' single
    // bow gets from its own helper.
    auto bow = [](int id, bool active) {
        const std::string n = std::to_string(id);
        return R"({"name": "Bow)" + n + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": {"BowManager": {"amoTemplate": "TestArrow"}},
               "children": [{"name": "Root", "children": [{"name": "Bowstring"}]}]})";
    };
    // The list position of each bow equals its id, which the test below relies on when it picks a
    // bow by index.
    return R"({"name": "Player", "tag": "Player", "components": {"PlayerController": {
        "m_bowsList": [{"bowManager": "@/Player/Bow0:BowManager", "bowObject": "@/Player/Bow0", "id": 0},
                       {"bowManager": "@/Player/Bow1:BowManager", "bowObject": "@/Player/Bow1", "id": 1}],
        "m_arrowsList": ["TestArrow"]}},
      "children": [)" +
           bow(0, true) + ", " + bow(1, false) + "]}";
}

TEST(BowEquip, EveryEquippedBowPlaysEquipingThenEquipedThenWaiting) {
    for (int equipped : {0, 1}) {
        GameplayWorld g;
        g.loadManagers();
        addTestArrow(g);
        // The item ids match the bow ids. The item is owned and used before the level loads, so
        // the player finds its choice already made when it starts.
        SimpleItem& bought = *g.inventory().getItemFromID(equipped);
        bought.Quantity = 1;
        g.inventory().UseItem(bought.Id);
        g.loadLevel(playerWithTwoBows() + ", " + levelParameters(-1));
        auto* rig = g.world().findObjectOfType<PlayerController>();
        ASSERT_NE(rig, nullptr);
        WeaponManager* bow = rig->m_bowsList[std::size_t(equipped)].bowManager.get();
        ASSERT_NE(bow, nullptr) << "bow " << equipped;
        std::vector<State> states;
        for (int frame = 0; frame < 60; ++frame) {
            // Looks at the state before each step and notes it only when it differs from the last
            // one. States from before activation are left out, since bow 1 begins inactive.
            if (bow->isActivated && (states.empty() || states.back() != bow->weaponState))
                states.push_back(bow->weaponState);
            g.step();
        }
        EXPECT_EQ(states, (std::vector<State>{State::Equiping, State::Equiped, State::Waiting}))
            << "bow " << equipped;
    }
}

}  // namespace
}  // namespace fm::test
