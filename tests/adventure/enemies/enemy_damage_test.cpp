// How an enemy is hurt: the arrow damage formula, hits that flinch, the blow that kills, the
// life bar, and an arrow that really flies into the body.
#include "adventure/enemies/EnemyTakesDamage.h"
#include "enemy_world.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "gameplay/HitScoreDisplay.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using State = EnemyIA::State;

struct DamageRow {
    float arrowDamage, speed, bonus, resistence;
    int expected;
};

TEST(EnemyDamage, ArrowDamageIsTheSumOverTheResistenceTruncatedTowardZero) {
    const DamageRow rows[] = {
        {10, 40, 0, 1, 20},      // the least a damage-10 arrow at 40 m/s deals
        {10, 40, 10, 1, 30},     // the most
        {10, 40, 0, 2, 10},      // a tougher part halves it
        {10, 40, 5, 2, 12},      // 25 / 2 = 12.5, truncated
        {10, 40, 10, 0.4f, 75},  // a soft part multiplies it
        {0, 3, 0, 1, 0},         // 0.75 truncates to nothing
        {10, 40, 10, 0, 30},     // no resistence at all is bad data: plain damage
        {10, 40, 10, -1, 30},
    };
    for (const DamageRow& r : rows)
        EXPECT_EQ(EnemyTakesDamage::ArrowDamage(r.arrowDamage, r.speed, r.bonus, r.resistence),
                  r.expected)
            << r.arrowDamage << " " << r.speed << " " << r.bonus << " " << r.resistence;
}

struct HitRow {
    const char* name;
    float health, damage;
    float healthAfter;
    State state;
    const char* animPrefix;  // the animation the hit starts
};

TEST(EnemyDamage, AHitFlinchesUnlessItKillsAndZeroDamageStillFlinches) {
    const HitRow rows[] = {
        {"a light hit", 100, 30, 70, State::ENEMY_TAKING_DAMAGE, "Hit"},
        {"zero damage", 100, 0, 100, State::ENEMY_TAKING_DAMAGE, "Hit"},
        {"exactly to zero", 30, 30, 0, State::ENEMY_DYING, "Die"},
        {"past zero", 30, 50, -20, State::ENEMY_DYING, "Die"},
    };
    for (const HitRow& r : rows) {
        SCOPED_TRACE(r.name);
        EnemyWorld w;
        w.load({.enemyFields = "\"health\": " + std::to_string(r.health)});
        w.anim()->ReceiveDamage(r.damage);
        EXPECT_FLOAT_EQ(w.ia().health, r.healthAfter);
        EXPECT_EQ(w.ia().enemyState, r.state);
        w.step();
        EXPECT_EQ(w.animState().rfind(r.animPrefix, 0), 0u) << w.animState();
    }
}

TEST(EnemyDamage, TheLifeBarShortensByHealthLostAndTheDeadTakeDamageWithoutChange) {
    EnemyWorld w;
    w.load({});
    auto* fill = w.world().find("Enemy/Bar/Fill")->getComponent<eng::RectTransform>();
    w.anim()->ReceiveDamage(25);
    EXPECT_FLOAT_EQ(fill->offsetMax().x, -25);
    w.anim()->ReceiveDamage(75);  // exactly to 0: dies
    EXPECT_FLOAT_EQ(fill->offsetMax().x, -100);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_DYING);
    w.anim()->ReceiveDamage(10);  // before the dying step: counted, nothing else changes
    EXPECT_FLOAT_EQ(w.ia().health, -10);
    EXPECT_FLOAT_EQ(fill->offsetMax().x, -100);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_DYING);

    w.step();
    EXPECT_TRUE(w.ia().isDead);
    w.step();
    EXPECT_EQ(w.anim(), nullptr) << "the dying step removes the animation feed";
    EXPECT_EQ(w.sight(), nullptr);
    w.step(60);  // the life bar goes a second after the blow
    EXPECT_EQ(w.world().find("Enemy/Bar/Fill"), nullptr);
    EXPECT_NE(w.world().find("Enemy"), nullptr) << "the body stays for destroyAfterDeath";
}

TEST(EnemyDamage, ADyingEnemyIsNotCalledBackBySightOrTheSphere) {
    EnemyWorld w;
    w.load({.player = {0, 0, -5}});  // in the sphere, behind the enemy: searching each step
    w.step(3);
    ASSERT_EQ(w.ia().enemyState, State::ENEMY_SEARCHING);
    w.anim()->ReceiveDamage(200);
    w.sight()->Look(eng::Vec3(0, 0, -5));
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_DYING);
    w.step();
    EXPECT_TRUE(w.ia().isDead);
}

TEST(EnemyDamage, AnArrowFlyingIntoTheBodyHurtsItAndFloatsTheDamageInRed) {
    for (float resistence : {1.0f, 2.0f}) {
        SCOPED_TRACE(resistence);
        EnemyWorld w;
        w.load({.resistence = resistence});
        w.fire({0, 0.5f, -4}, {0, 0, 40});
        w.step(10);
        const float lost = 100 - w.ia().health;
        // 10 + 40 × 0.25 + a bonus in [0, 10], over the resistence (the speed met is a little
        // under 40 after the arrow's flight).
        EXPECT_GE(lost, std::floor(19.0f / resistence));
        EXPECT_LE(lost, std::floor(30.0f / resistence));
        EXPECT_EQ(w.ia().enemyState, State::ENEMY_TAKING_DAMAGE);
        auto texts = w.world().findObjectsOfType<HitScoreDisplay>();
        ASSERT_EQ(texts.size(), 1u);
        const eng::Text* label = texts[0]->text.get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "-" + std::to_string(int(lost)));
        EXPECT_EQ(label->color, eng::Color(1, 0, 0, 1));
    }
}

TEST(EnemyDamage, SpikesDealFiftyToEachBodyPartThatEntersThem) {
    EnemyWorld w;
    w.load({.objects = R"({"name": "Pit", "tag": "Spikes", "transform": {"position": [0, 0, 3]},
        "components": {"BoxCollider": {"isTrigger": true, "size": [4, 1, 1]}}})"});
    w.world().find("Enemy")->transform().setPosition({0, 0, 3});
    w.step(5);
    EXPECT_FLOAT_EQ(w.ia().health, 50);
    EXPECT_EQ(w.ia().enemyState, State::ENEMY_TAKING_DAMAGE);
}

}  // namespace
}  // namespace fm::test
