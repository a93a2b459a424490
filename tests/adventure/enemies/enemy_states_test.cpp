// The enemy's states over time: flinching and its way back, taunts, patrols without points,
// the end of a search and the spawner's timetable.
#include "adventure/enemies/Spawn.h"
#include "enemy_world.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using State = EnemyIA::State;

TEST(EnemyStates, AHitDuringPatrolFlinchesForHitWaitTimeThenSearches) {
    EnemyWorld w;
    w.load({});
    ASSERT_EQ(w.ia().enemyState, State::ENEMY_PATROL);
    w.anim()->ReceiveDamage(10);
    w.step(20);  // 0.4 s
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_TAKING_DAMAGE);
    const float timer = w.ia().takingDamageTimer;
    w.anim()->ReceiveDamage(10);  // a second hit neither restarts the flinch nor forgets PATROL
    EXPECT_FLOAT_EQ(w.ia().takingDamageTimer, timer);
    EXPECT_EQ(w.ia().lastState, State::ENEMY_PATROL);
    w.step(10);  // 0.6 s: past hitWaitTime 0.5
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_SEARCHING) << "not back to PATROL";
    EXPECT_FLOAT_EQ(w.ia().health, 80);
}

TEST(EnemyStates, AHitWhileChasingGoesBackToChasing) {
    EnemyWorld w;
    w.load({});
    w.ia().SetState(State::ENEMY_CHASING);
    w.anim()->ReceiveDamage(10);
    w.step(30);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_CHASING);
}

TEST(EnemyStates, ATauntLastsTauntWaitTimeFiresOneTriggerAndReturns) {
    EnemyWorld w;
    w.load({});
    w.ia().SetState(State::ENEMY_SEARCHING);
    w.ia().SetState(State::ENEMY_TAUNT);
    w.step(2);
    EXPECT_EQ(w.animState(), "Taunt");
    w.step(90);  // 1.84 s of the 1.9
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_TAUNT);
    w.step(5);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_SEARCHING);
}

TEST(EnemyStates, WithoutPatrolPointsASearchStillEndsAfterItsDuration) {
    EnemyWorld w;
    w.load({.enemyFields = "\"searchingDuration\": 2"});
    w.ia().SetState(State::ENEMY_SEARCHING);
    w.step(95);  // 1.9 s
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_SEARCHING);
    EXPECT_FALSE(w.world().find("Enemy")->getComponent<eng::Component>() == nullptr);
    w.step(10);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_PATROL);
}

TEST(EnemyStates, AttackingFiresAnAttackEveryAttackRate) {
    EnemyWorld w;
    w.load({.enemyFields = "\"attackRate\": 0.5"});
    w.ia().SetState(State::ENEMY_ATTACKING);
    w.step(30);
    EXPECT_EQ(w.animState().rfind("Attack", 0), 0u) << w.animState();
}

TEST(EnemyStates, EnteringAnAttackOrDeathStateVoicesItsClipOnTheStateMachinesOwnEnemy) {
    // The test state machine's "InstanceId" is -1: the sound goes to its own object.
    struct Row {
        const char* state;  // entered through its trigger
        const char* clip;
    };
    for (const Row r : {Row{"Attack1", "spiderAttack"}, Row{"Die1", "spiderDie"}}) {
        EnemyWorld w;
        w.load({});
        w.ia().SetState(State::ENEMY_ATTACKING);  // a state that leaves the voice alone
        w.animator().setTrigger(r.state);
        w.step();
        ASSERT_EQ(w.animState(), r.state);
        const auto* voice = w.world().find("Enemy/Voice")->getComponent<eng::AudioSource>();
        EXPECT_EQ(voice->clip.name, r.clip);
        EXPECT_TRUE(voice->isPlaying()) << r.state;
    }
}

TEST(EnemyStates, ThePatrolWalksFromPointToPointAfterItsPause) {
    EnemyWorld w;
    w.load({.enemyFields = R"("patrolWayPoints": ["@/P0", "@/P1"], "patrolSpeed": 4)",
            .objects = R"({"name": "P0", "transform": {"position": [0, 0, 0]}},
                         {"name": "P1", "transform": {"position": [6, 0, 0]}})"});
    w.step(60);  // the first pause, then on to P1
    EXPECT_EQ(w.ia().wayPointIndex, 1);
    int frames = 0;
    while (w.ia().wayPointIndex == 1 && frames < 400) {
        w.step();
        ++frames;
    }
    // Back to P0 once P1 is reached (within the stopping distance) and the pause is over.
    EXPECT_EQ(w.ia().wayPointIndex, 0);
    EXPECT_GT(w.world().find("Enemy")->transform().position().x, 5.3f);
    EXPECT_GT(frames * 0.02f, 1.0f + 5.5f / 4) << "it walked and paused";
}

TEST(Spawner, TheFirstEnemyComesAfterOneSecondThenOneEveryFrequence) {
    eng::test::TestWorld tw(registerEnemyTestTypes);
    tw.addTemplate("TestSpider", R"({"name": "TestSpider", "components": {"EnemyIA": {}}})");
    tw.loadScene("Spawn_Test", R"({"objects": [
      {"name": "Here", "transform": {"position": [3, 0, 7]}},
      {"name": "A"}, {"name": "B"},
      {"name": "Spawner", "components": {"Spawn": {"SpiderTemplate": "TestSpider",
         "spawnPoint": "@/Here", "frequence": 40, "patrolWayPoints": ["@/A", "@/B"]}}}]})");
    tw.step();  // the scene starts
    auto count = [&] { return tw.world().findObjectsOfType<EnemyIA>().size(); };
    struct Row {
        int frames;  // from the scene's start, 0.02 s each
        std::size_t enemies;
    };
    const Row rows[] = {{47, 0}, {52, 1}, {2047, 1}, {2052, 2}, {4047, 2}, {4052, 3}};
    int done = 0;
    for (const Row& r : rows) {
        tw.step(r.frames - done);
        done = r.frames;
        EXPECT_EQ(count(), r.enemies) << "at " << r.frames * 0.02 << " s";
    }
    for (EnemyIA* enemy : tw.world().findObjectsOfType<EnemyIA>()) {
        EXPECT_EQ(enemy->transform().position(), eng::Vec3(3, 0, 7));
        ASSERT_EQ(enemy->patrolWayPoints.size(), 2u);
        EXPECT_EQ(enemy->patrolWayPoints[1].get(), &tw.find("B")->transform());
    }
}

}  // namespace
}  // namespace fm::test
