/*
 * Builds the world the enemy tests run in. The constructor registers the component types, adds
 * physics, audio, navigation and animation, and stores two templates; load then writes one JSON
 * scene from the case's setup, loads it and runs a frame. The accessors look the enemy up afresh
 * on each call, so they need load to have run first. Extra fields arrive as pieces of JSON text
 * that are spliced in after the enemy's own, and fire makes its arrow from a stored template.
 */
#include "enemy_world.h"

#include "adventure/enemies/AdventureEnemiesTypes.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_setup.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_types.h"
#include "engine/uikit/uikit_types.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/GameplayTypes.h"

#include <gtest/gtest.h>

namespace fm::test {

namespace {
std::string vec(eng::Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}
// Puts the separator in front only when there is something to add. An empty string adds nothing,
// so the JSON around it stays valid without a trailing comma.
std::string comma(const std::string& fields) {
    return fields.empty() ? "" : ", " + fields;
}
}  // namespace

void registerEnemyTestTypes(eng::TypeRegistry& types) {
    eng::registerPhysicsTypes(types);
    eng::registerRenderTypes(types);
    eng::registerUikitTypes(types);
    eng::registerAudioTypes(types);
    eng::registerNavigationTypes(types);
    eng::registerAnimationTypes(types);
    registerGameplayTypes(types);
    registerAdventureEnemiesTypes(types);
}

EnemyWorld::EnemyWorld(std::uint64_t seed) : tw(registerEnemyTestTypes, seed) {
    eng::addPhysicsWorld(world());
    eng::setupAudio(world(), true);
    eng::addNavigation(world());
    eng::addAnimation(world(), FM_ENEMY_TEST_ANIM_DIR);
    addAdventureEnemiesBehaviours(world());
    // The scene's EnemyTakesDamage names this template as its m_ImpactEffect, so it has to be
    // stored before a scene is loaded.
    tw.addTemplate("TestHitText", R"({"name": "TestHitText",
      "components": {"HitScoreDisplay": {"text": "./Label:Text"}},
      "children": [{"name": "Label", "components": {"Text": {}}}]})");
    tw.addTemplate("TestArrow", R"({"name": "TestArrow", "tag": "Arrow",
      "components": {"BoxCollider": {"size": [0.02, 0.02, 0.6]}, "ArrowManager": {"Damage": 10}},
      "children": [{"name": "Sphere", "transform": {"position": [0, 0, 0.3]},
                    "components": {"SphereCollider": {"radius": 0.02}}}]})");
}

void EnemyWorld::load(const EnemySetup& s) {
    // The enemy's root carries the trigger sphere of radius 10, while the solid box that can be
    // hit sits on the child Body with the Enemy tag. Body reaches the root's EnemyAnimation
    // through an "@/" path, so renaming either object means changing these references too.
    const std::string scene = R"({"objects": [
      {"name": "Floor", "components": {"NavWalkable": {"center": [0, -0.25, 0], "size": [40, 0.5, 40]}}},
      {"name": "Player", "tag": "Player", "transform": {"position": )" +
                              vec(s.player) + R"(},
       "components": {"CapsuleCollider": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}},
      {"name": "Rig", "components": {"HashID": {"player": "@/Player"}}},
      {"name": "Enemy", "components": {
         "Rigidbody": {"isKinematic": true, "useGravity": false},
         "SphereCollider": {"isTrigger": true, "radius": 10},
         "NavMeshAgent": {"stoppingDistance": 0.5},
         "Animator": {"controller": "TestSpider"},
         "EnemyIA": {"destroyAfterDeath": 15, "enemyAudioNotVR": "./Voice:AudioSource")" +
                              comma(s.enemyFields) + R"(},
         "EnemySight": {"canChasePlayer": true)" +
                              comma(s.sightFields) + R"(},
         "EnemyAnimation": {"numberOfHit": 2, "numberOfDeath": 2, "numberOfAttack": 2,
                            "lifeBar": "./Bar/Fill:RectTransform"}},
       "children": [
         {"name": "Body", "tag": "Enemy", "transform": {"position": [0, 0.5, 0]},
          "components": {"BoxCollider": {"size": [0.8, 0.6, 0.8]},
                         "EnemyTakesDamage": {"enemyAnim": "@/Enemy:EnemyAnimation",
                                              "m_ImpactEffect": "TestHitText", "resistence": )" +
                              std::to_string(s.resistence) + R"(}}},
         {"name": "Voice", "components": {"AudioSource": {"playOnAwake": false}}},
         {"name": "Bar", "components": {"RectTransform": {"sizeDelta": [100, 10]}},
          "children": [{"name": "Fill", "components": {"RectTransform": {
             "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}]}]})" +
                              comma(s.objects) + "]}";
    tw.loadScene("Enemy_Test", scene);
    step();
    // A failed ASSERT leaves only this function, not the test that called it. The scene text is
    // printed because a bad piece of spliced JSON is easiest to find there.
    ASSERT_NE(world().find("Enemy"), nullptr) << scene;
}

EnemyIA& EnemyWorld::ia() {
    return *world().find("Enemy")->getComponent<EnemyIA>();
}
// Returns a pointer, unlike ia(), because an enemy that may not chase loses this component and a
// test checks for null.
EnemySight* EnemyWorld::sight() {
    return world().find("Enemy")->getComponent<EnemySight>();
}
EnemyAnimation* EnemyWorld::anim() {
    return world().find("Enemy")->getComponent<EnemyAnimation>();
}
eng::Animator& EnemyWorld::animator() {
    return *world().find("Enemy")->getComponent<eng::Animator>();
}
std::string EnemyWorld::animState() {
    return animator().currentStateName(0);
}

void EnemyWorld::fire(eng::Vec3 from, eng::Vec3 velocity) {
    eng::GameObject* proto = world().templates().get("TestArrow");
    ASSERT_NE(proto, nullptr);
    // The arrow is turned along its flight, so velocity must not be zero: a zero vector gives no
    // direction to look in.
    eng::GameObject& arrow = world().instantiate(*proto, from, eng::math::lookRotation(velocity));
    auto& body = arrow.addComponent<eng::Rigidbody>();
    body.setMass(0.05f);
    body.setUseGravity(false);
    // At 50 m/s an arrow covers 1 m in a 0.02 s frame, more than the 0.8 m depth of the enemy's
    // box. Continuous detection keeps such a shot from skipping over it between two steps.
    body.setCollisionDetection(eng::Rigidbody::Detection::Continuous);
    body.setVelocity(velocity);
    // The release comes last, once the arrow has its body and its velocity.
    arrow.getComponent<ArrowManager>()->Shot();
}

}  // namespace fm::test
