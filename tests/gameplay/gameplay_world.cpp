/*
 * Builds the world and the scene text that the gameplay tests run on. The constructor passes the
 * type registration to the core world and then adds physics and animation to it. A test that needs
 * the inventory loads the managers first, changes what it wants, and then loads a level. The text
 * builders return JSON objects that can be joined with commas, and loadLevel wraps them into a
 * scene.
 */
#include "gameplay_world.h"

#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "economy_world.h"
#include "engine/animation/animation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_types.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/PlayerSessionTypes.h"

#include <gtest/gtest.h>

namespace fm::test {

// A plain function over a registry, so it serves both as the core world's callback and for a data
// check that has no world.
void registerGameplayTestTypes(eng::TypeRegistry& types) {
    registerEconomyTestTypes(types);
    eng::registerPhysicsTypes(types);
    eng::registerRenderTypes(types);
    eng::registerAnimationTypes(types);
    registerGameplayTypes(types);
    registerPlayerSessionTypes(types);
}

GameplayWorld::GameplayWorld() : cw(platform::SystemLanguage::English, registerGameplayTestTypes) {
    eng::addPhysicsWorld(world());
    eng::addAnimation(world());
}

void GameplayWorld::loadManagers() {
    cw.loadWithManagers();
}

void GameplayWorld::loadLevel(const std::string& objects) {
    cw.tw.loadScene("Level_Test", "{\"objects\": [" + objects + "]}");
    // The one frame lets the new objects start before the test looks at them.
    step();
}

GameInventoryManager& GameplayWorld::inventory() {
    // Call loadManagers first, as the inventory comes from the scene it loads.
    auto* inv = registryManager<GameInventoryManager>(world());
    EXPECT_NE(inv, nullptr);
    return *inv;
}

// The impact template is added along with the arrow that names it. The box is 0.6 long and
// centred, so the Sphere at z 0.3 sits right at its front end.
void addTestArrow(GameplayWorld& g) {
    g.tw().addTemplate("TestImpact", R"({"name": "TestImpact"})");
    g.tw().addTemplate("TestArrow", R"({
      "name": "TestArrow", "tag": "Arrow",
      "components": {
        "BoxCollider": {"size": [0.02, 0.02, 0.6]},
        "ArrowManager": {"impactEffect": "TestImpact", "mass": 0.05, "arrowTrail": "@:TrailRenderer"},
        "TrailRenderer": {}
      },
      "children": [{"name": "Sphere", "transform": {"position": [0, 0, 0.3]},
                    "components": {"SphereCollider": {"radius": 0.02}}}]
    })");
}

// Extra fields are joined to the fixed ones with a comma, which is left out when there are none
// because a trailing comma would break the JSON.
std::string playerWithBow(const std::string& bowFields) {
    return R"({"name": "Player", "tag": "Player",
      "components": {"CapsuleCollider": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}},
      "children": [
        {"name": "Hips", "children": [
          {"name": "Spine", "children": [{"name": "Spine1", "children": [{"name": "Spine2", "children": [
            {"name": "RightShoulder", "children": [{"name": "RightArm", "children": [
              {"name": "RightForeArm", "children": [{"name": "RightHand"}]}]}]},
            {"name": "LeftShoulder", "children": [{"name": "LeftArm", "children": [
              {"name": "LeftForeArm", "children": [{"name": "LeftHand"}]}]}]}]}]}]},
          {"name": "LeftUpLeg", "children": [{"name": "LeftLeg", "children": [{"name": "LeftFoot"}]}]}]},
        {"name": "Bow", "transform": {"position": [0, 1.5, 0.5]},
         "components": {"BowManager": {"amoTemplate": "TestArrow", "amoPosition": [0, 0, 0.3])" +
           (bowFields.empty() ? std::string() : ", " + bowFields) + R"(}},
         "children": [{"name": "Root", "children": [{"name": "Bowstring"}]}]}
      ]})";
}

std::string levelParameters(int maxArrow) {
    return R"({"name": "Level", "components": {"LevelParameters": {"m_maxArrow": )" +
           std::to_string(maxArrow) + "}}}";
}

}  // namespace fm::test
