// What an enemy sees: the view cone's edge, the attack distance, walls, and the sphere the
// player walks into and out of.
#include "enemy_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

using State = EnemyIA::State;

// The angle is measured from +Z, the way the enemy faces, towards +X. So at(0, 5) is (0, 0, 5)
// straight ahead, at(180, 5) is directly behind, and at(54, 5) is about (4.05, 0, 2.94).
eng::Vec3 at(float degreesRight, float distance) {
    const float a = degreesRight * eng::math::kDeg2Rad;
    return {distance * std::sin(a), 0, distance * std::cos(a)};
}

struct SightRow {
    const char* name;
    std::string sightFields;
    eng::Vec3 player;
    std::string objects;
    bool seen;
    State state;
};

TEST(EnemySight, TheConeTheAttackDistanceAndWallsDecideAttackChaseOrSearch) {
    // The wall is 0.2 thick around z = 2.5, so it fills z 2.4 to 2.6 and stands between the enemy
    // at the origin and a player at z = 5. That player is dead ahead and well inside the cone,
    // which leaves the wall as the only reason not to see it.
    const char* wall = R"({"name": "Wall", "transform": {"position": [0, 1, 2.5]},
        "components": {"BoxCollider": {"size": [3, 2, 0.2]}}})";
    const SightRow rows[] = {
        {"inside the default cone", "", at(54, 5), "", true, State::ENEMY_CHASING},
        {"outside the default cone", "", at(56, 5), "", false, State::ENEMY_SEARCHING},
        {"behind", "", at(180, 5), "", false, State::ENEMY_SEARCHING},
        {"exactly at half the angle (0 of 0)", "\"fieldOfViewAngle\": 0", at(0, 5), "", false,
         State::ENEMY_SEARCHING},
        {"just inside a tiny cone", "\"fieldOfViewAngle\": 0.01", at(0, 5), "", true,
         State::ENEMY_CHASING},
        {"exactly at the attack distance", "", at(0, 1), "", true, State::ENEMY_ATTACKING},
        {"just beyond it", "", at(0, 1.01f), "", true, State::ENEMY_CHASING},
        {"at a longer attack distance", "\"attackDistance\": 3", at(20, 2.9f), "", true,
         State::ENEMY_ATTACKING},
        {"behind a wall", "", at(0, 5), wall, false, State::ENEMY_SEARCHING},
    };
    for (const SightRow& r : rows) {
        SCOPED_TRACE(r.name);
        EnemyWorld w;
        w.load({.sightFields = r.sightFields, .objects = r.objects});
        w.world().find("Player")->transform().setPosition(r.player);
        w.step();
        // Looking once more by hand ties the checks below to a look at exactly this player
        // position, whatever the frame before it did.
        w.sight()->Look(r.player);
        EXPECT_EQ(w.sight()->playerInSight, r.seen);
        EXPECT_EQ(w.ia().enemyState, r.state);
        const eng::Vec3 sighting = w.sight()->personalLastSighting;
        if (r.seen) {
            EXPECT_EQ(sighting, r.player);
        } else {
            // A guess about the player, no farther off than distance × precision ÷ radius.
            const float error = glm::length(r.player) * 5 / 10;
            // For the player 5 m off, error is 5 * 5 / 10 = 2.5, so the guess may miss by up to
            // 1.25 on x and on z. The extra 1e-4 absorbs float rounding.
            EXPECT_LE(std::abs(sighting.x - r.player.x), error / 2 + 1e-4f);
            EXPECT_LE(std::abs(sighting.z - r.player.z), error / 2 + 1e-4f);
            EXPECT_FLOAT_EQ(sighting.y, r.player.y);
        }
    }
}

TEST(EnemySight, AttackingFacesThePlayerUpright) {
    EnemyWorld w;
    // The rows above show a default attack distance of 1. The raised player is about 2.12 m away,
    // so without the longer distance the enemy would chase and not attack.
    w.load({.sightFields = "\"attackDistance\": 3"});
    const eng::Vec3 player = at(40, 2);
    w.world().find("Player")->transform().setPosition(player + eng::Vec3(0, 0.7f, 0));
    w.step();
    // The target is 0.7 higher than the enemy's origin, so turning straight at it would tilt the
    // forward vector up. The checks below compare with the flat direction instead: no y part, and
    // 40 degrees to the right.
    w.sight()->Look(player + eng::Vec3(0, 0.7f, 0));
    ASSERT_EQ(w.ia().enemyState, State::ENEMY_ATTACKING);
    const eng::Vec3 forward = w.world().find("Enemy")->transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(EnemySight::AngleBetween(forward, player), 0, 0.01f);
}

TEST(EnemySight, ThePlayerInTheSphereIsTestedEachStepAndLeavingItMeansSearching) {
    EnemyWorld w;
    // With no chase speed the enemy stays at the origin, so the distances below stay 6 and 25
    // while it is chasing.
    w.load({.enemyFields = "\"chaseSpeed\": 0"});
    w.world().find("Player")->transform().setPosition({0, 0, 6});
    // Look is not called here: the sighting has to come out of the frames themselves, with the
    // player 6 m away in the trigger sphere of radius 10.
    w.step(3);
    EXPECT_TRUE(w.sight()->playerInSight);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_CHASING);
    EXPECT_EQ(w.sight()->previousSighting, eng::Vec3(0, 0, 6)) << "the chase set off";

    w.world().find("Player")->transform().setPosition({0, 0, 25});
    w.step(3);
    EXPECT_FALSE(w.sight()->playerInSight);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_SEARCHING);
    EXPECT_EQ(w.sight()->previousSighting, EnemySight::kNoSighting);
}

TEST(EnemySight, AnEnemyThatMayNotChaseDropsItsSight) {
    EnemyWorld blind;
    // The player stands 3 m straight ahead, where an enemy allowed to chase would see it.
    blind.load({.player = {0, 0, 3}, .sightFields = "\"canChasePlayer\": false"});
    blind.step(3);
    EXPECT_EQ(blind.sight(), nullptr);
    EXPECT_EQ(blind.ia().enemyState, State::ENEMY_PATROL) << "it never notices the player";
}

}  // namespace
}  // namespace fm::test
