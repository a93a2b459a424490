// When an enemy is worth one of the autoplay bot's arrows: alive, in the player's sight and near
// enough to threaten.
#include "adventure/enemies/EnemyBotMark.h"
#include "enemy_world.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/BotTarget.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// One case: where the player stands, the enemy's state, any extra scene objects, and whether the
// target should end up enabled.
struct BotMarkRow {
    const char* name;
    float playerDistance;  // metres behind the enemy
    float threatDistance;
    bool dead;
    std::string objects;
    bool marked;
};

TEST(EnemyBotMark, OnlyALiveVisibleEnemyWithinTheThreatDistanceIsMarked) {
    // Stands at z = -1.5, halfway between the enemy at the origin and the player at z = -3, so it
    // blocks the view without changing the distance.
    const char* wall = R"({"name": "Wall", "transform": {"position": [0, 1, -1.5]},
        "components": {"BoxCollider": {"size": [3, 3, 0.2]}}})";
    // The second and third rows share a distance of 6 m: a limit of 4 rules the enemy out, while 0
    // means no limit.
    const BotMarkRow rows[] = {
        {"near and seen", 3, 4, false, "", true},
        {"held off beyond the threat distance", 6, 4, false, "", false},
        {"any distance threatens with none set", 6, 0, false, "", true},
        {"dead", 3, 4, true, "", false},
        {"near behind a wall", 3, 4, false, wall, false},
    };
    for (const BotMarkRow& r : rows) {
        SCOPED_TRACE(r.name);
        EnemyWorld w;
        addAutoplayBot(w.world());
        w.load({.player = {0, 0, -r.playerDistance}, .objects = r.objects});
        eng::GameObject& enemy = *w.world().find("Enemy");
        auto& target = enemy.addComponent<BotTarget>();
        target.aimOffset = {0, 0.5f, 0};
        auto& mark = enemy.addComponent<EnemyBotMark>();
        mark.threatDistance = r.threatDistance;
        w.ia().isDead = r.dead;
        w.step(3);
        // The mark shows its verdict by switching the BotTarget beside it on or off.
        EXPECT_EQ(target.enabled(), r.marked);
    }
}

}  // namespace
}  // namespace fm::test
